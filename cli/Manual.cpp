// The manual page and the bash completion of glimmox, written from the command table.
#include "cli/Manual.h"

#include "cli/CommandTable.h"
#include "cli/DecisionReport.h"
#include "cli/Screening.h"

#include <QList>
#include <string_view>

namespace glimmox::cli {

namespace {

// Copies by length, because a string_view need not end in a null character.
QByteArray bytes(std::string_view text)
{
    return QByteArray(text.data(), qsizetype(text.size()));
}

// Text as roff shows it literally: backslashes and hyphens escaped (a plain "-" may be set as
// a hyphen, which a reader cannot paste as an option), other than ASCII as \[uXXXX] (the
// help's text has no character beyond the Basic Multilingual Plane), and a line that would
// start with a control character shielded.
QByteArray roff(const QByteArray& text)
{
    QByteArray out;
    out.reserve(text.size() + text.size() / 8);
    // True from the start, so a control character that opens the text is shielded as well as one
    // after a newline.
    bool lineStart = true;
    for (const QChar c : QString::fromUtf8(text)) {
        // A line that begins with a dot or an apostrophe is a request to roff and would vanish
        // from the page; the zero-width \& in front makes it plain text.
        if (lineStart && (c == u'.' || c == u'\'')) {
            out += "\\&";
        }
        if (c == u'\\') {
            out += "\\e";
        } else if (c == u'-') {
            out += "\\-";
        } else if (c.unicode() > 0x7e) {
            // The digits are upper case and padded on the left to four: U+00E9 gives "e9", then
            // "E9", then "00E9", so \[u00E9] is written. Only the digits pass through toUpper(),
            // so the "u" of the escape stays lower case.
            out +=
                "\\[u" + QByteArray::number(c.unicode(), 16).toUpper().rightJustified(4, '0') + ']';
        } else {
            out += char(c.unicode());
        }
        lineStart = c == u'\n';
    }
    return out;
}

// The help's wrapped lines joined into one paragraph for roff to fill.
QByteArray paragraph(std::string_view text)
{
    // Newlines go before the escaping, so only the first character can stand at the start of a
    // line: "a\n.b" becomes "a .b", which needs no shield. The closing newline lets the next macro
    // begin a line of its own.
    return roff(bytes(text).replace('\n', ' ')) + '\n';
}

// Lines as they stand, each without the two spaces of indentation the help gives it.
QByteArray preformatted(std::string_view text)
{
    // .nf stops roff from joining lines and the .fi at the end resumes it; without the pair's
    // second half the rest of the page would stay unfilled.
    QByteArray out = ".nf\n";
    // Trimming first drops the outer newlines, which would show as blank lines, and with them the
    // first line's indentation; the loop then strips the other lines.
    for (QByteArray line : bytes(text).trimmed().split('\n')) {
        if (line.startsWith("  ")) {
            line.remove(0, 2);
        }
        // Escaped after the indentation is gone, since a dot behind two spaces becomes the line's
        // first character only then.
        out += roff(line) + '\n';
    }
    return out + ".fi\n";
}

// The tag of an option: its name in bold, then the name of its value in italics if it takes one.
// The font escapes are added around text already passed through roff(), which would otherwise turn
// their backslashes into visible ones. The result must stay on one line, as .TP takes just the
// next line for its tag.
QByteArray optionHead(const Option& option)
{
    QByteArray head = "\\fB" + roff(QByteArray(option.name.data(), option.name.size())) + "\\fR";
    if (!option.value.isEmpty()) {
        head += " \\fI" + roff(QByteArray(option.value.data(), option.value.size())) + "\\fR";
    }
    return head;
}

// One space-separated list, the form that compgen -W splits into candidates; a word with a space
// inside would be offered as two.
QByteArray words(const QStringList& list)
{
    return list.join(QLatin1Char(' ')).toUtf8();
}

// Copies the bytes unchanged. roff() and the script take them as UTF-8, so this holds for ASCII
// names only.
QByteArray latin1(QLatin1StringView text)
{
    return QByteArray(text.data(), text.size());
}

} // namespace

// Builds the page from top to bottom. Text from the command table and the help goes through
// roff(), directly or by way of the helpers, while the markup written here is already escaped and
// must not be escaped again. Each section ends with a newline, because a macro counts only at the
// start of a line.
QByteArray manPage()
{
    QByteArray page = ".TH GLIMMOX 1 \"\" \"glimmox " GLIMMOX_VERSION "\" \"User Commands\"\n";
    page += ".SH NAME\nglimmox \\- analyze and export Glimmox Starvel deal files\n";
    page += ".SH SYNOPSIS\n.nf\n";
    // The synopses sit between .nf and the .fi added after this loop, so each usage keeps its own
    // line instead of running into the next.
    for (const Command& command : commands()) {
        for (const Usage& usage : command.usage) {
            page += "\\fBglimmox\\fR " + roff(bytes(usage.synopsis)) + '\n';
        }
    }
    page += "\\fBglimmox\\fR \\fBhelp\\fR [\\fICOMMAND\\fR]\n"
            "\\fBglimmox\\fR \\fB\\-\\-version\\fR\n.fi\n";
    page += ".SH DESCRIPTION\n" + paragraph(programPurpose());
    page += ".PP\n\\fBglimmox help\\fR \\fICOMMAND\\fR (or \\fBglimmox\\fR \\fICOMMAND\\fR "
            "\\fB\\-\\-help\\fR) shows the help of one command.\n";
    page += ".SH COMMANDS\n";
    for (const Command& command : commands()) {
        page += ".SS " + roff(latin1(command.name)) + '\n';
        // A command with several usages shows each one with its summary; the options follow once
        // for all of them.
        for (const Usage& usage : command.usage) {
            page += ".PP\n.nf\n\\fBglimmox\\fR " + roff(bytes(usage.synopsis)) + "\n.fi\n";
            page += ".PP\n" + paragraph(usage.summary);
        }
        for (const Option& option : command.options) {
            page += ".TP\n" + optionHead(option) + '\n' + paragraph(option.help);
        }
    }
    page += ".SH OPTIONS\n"
            ".TP\n\\fB\\-h\\fR, \\fB\\-\\-help\\fR\nShow the help (of the command) and exit.\n"
            ".TP\n\\fB\\-\\-version\\fR\nShow the version and exit.\n"
            ".TP\n\\fB\\-\\-\\fR\nTreat every later argument as a file name.\n"
            ".PP\nAn option's value may also follow an equals sign (\\fB\\-\\-top=10\\fR).\n";
    page += ".SH FILES\n" + preformatted(fileNotes());
    std::string_view statuses = exitStatusNotes();
    // Drops the first line of the notes, since the .SH below supplies the heading. Without any
    // newline find() gives npos, npos + 1 wraps to 0 and the text stays whole.
    statuses.remove_prefix(statuses.find('\n') + 1);
    page += ".SH \"EXIT STATUS\"\n" + preformatted(statuses);
    page += ".SH \"SEE ALSO\"\n\\fBGlimmoxStarvelApp\\fR, the full application, and its guide "
            "(\\fIF1\\fR in its window).\n";
    return page;
}

// Writes a script whose checks run in a fixed order: the command word, the word after help,
// anything after "--", the value of the option just before, an option name, and last a file name.
// Each step returns once it has answered, so the earlier ones take precedence.
QByteArray bashCompletion()
{
    QStringList commandNames;
    for (const Command& command : commands()) {
        commandNames.append(command.name);
    }
    QStringList sortNames = figureNamesForSorting();
    // Every name is offered twice, x and x:desc. The loop walks a list of its own because it
    // appends to sortNames.
    for (const QString& name : figureNamesForSorting()) {
        sortNames.append(name + QStringLiteral(":desc"));
    }
    // Every option that takes a value, and the words it takes where they are a fixed set.
    struct Values
    {
        QByteArray options;
        QByteArray words;
    };
    // The options text goes into the script as a case pattern, so "--rows|--cols" matches either
    // option with one arm.
    const QList<Values> fixed = {
        {"--metric", words(metricKeys())},
        {"--rows|--cols", words(inputKeys())},
        {"--sort", words(sortNames)},
    };
    // Options whose value can't be listed. Commands may share an option, so each name is kept
    // once. The names excluded below are those with an arm from `fixed`; the two lists have to
    // change together, or an option excluded here without such an arm would be completed as if it
    // took no value.
    QStringList freeValues;
    for (const Command& command : commands()) {
        for (const Option& option : command.options) {
            const QString name = option.name;
            if (!option.value.isEmpty() && !freeValues.contains(name) && name != u"--metric" &&
                name != u"--rows" && name != u"--cols" && name != u"--sort") {
                freeValues.append(name);
            }
        }
    }

    QByteArray script = "# bash completion for glimmox " GLIMMOX_VERSION
                        ", written from its command table.\n"
                        "_glimmox()\n{\n"
                        "    local cur=${COMP_WORDS[COMP_CWORD]}\n"
                        "    local prev=${COMP_WORDS[COMP_CWORD-1]}\n"
                        "    local commands=\"" +
                        words(commandNames) +
                        "\"\n"
                        "    COMPREPLY=()\n"
                        "    if [[ $COMP_CWORD -eq 1 ]]; then\n"
                        "        COMPREPLY=($(compgen -W \"$commands help --help --version\" "
                        "-- \"$cur\"))\n"
                        "        return\n"
                        "    fi\n"
                        "    local command=${COMP_WORDS[1]} i\n"
                        "    if [[ $command == help ]]; then\n"
                        "        [[ $COMP_CWORD -eq 2 ]] && COMPREPLY=($(compgen -W \"$commands\" "
                        "-- \"$cur\"))\n"
                        "        return\n"
                        "    fi\n"
                        "    for ((i = 2; i < COMP_CWORD; i++)); do\n"
                        "        if [[ ${COMP_WORDS[i]} == -- ]]; then\n"
                        "            compopt -o filenames 2>/dev/null\n"
                        "            COMPREPLY=($(compgen -f -- \"$cur\"))\n"
                        "            return\n"
                        "        fi\n"
                        "    done\n"
                        "    case $prev in\n";
    for (const Values& values : fixed) {
        script += "        " + values.options + ")\n            COMPREPLY=($(compgen -W \"" +
                  values.words + "\" -- \"$cur\"))\n            return\n            ;;\n";
    }
    // This arm returns with COMPREPLY still empty, so nothing is suggested where a free value is
    // due, rather than misleading file names.
    script += "        " + freeValues.join(QLatin1Char('|')).toUtf8() +
              ")\n            return\n            ;;\n    esac\n"
              "    if [[ $cur == -* ]]; then\n"
              "        local options=\"--help --\"\n"
              "        case $command in\n";
    for (const Command& command : commands()) {
        QStringList names;
        for (const Option& option : command.options) {
            names.append(option.name);
        }
        // A command without options gets no arm and keeps the shared "--help --". In the other
        // arms $options is expanded by bash, which adds that shared list to the command's own.
        if (!names.isEmpty()) {
            script += "            " + latin1(command.name) + ") options=\"" + words(names) +
                      " $options\" ;;\n";
        }
    }
    // A word that doesn't start with a dash is completed as a file. The error output of compopt is
    // discarded so that a shell without it stays quiet.
    script += "        esac\n"
              "        COMPREPLY=($(compgen -W \"$options\" -- \"$cur\"))\n"
              "        return\n"
              "    fi\n"
              "    compopt -o filenames 2>/dev/null\n"
              "    COMPREPLY=($(compgen -f -- \"$cur\"))\n"
              "}\n"
              "complete -F _glimmox glimmox\n";
    return script;
}

} // namespace glimmox::cli
