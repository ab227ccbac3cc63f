// The committed catalogs, as a translator leaves them: every text of every language
// translated, and each translation keeping its source's placeholders (%1, %2 …, which .arg()
// fills) and its mnemonic (the & before a menu's letter), so no translation loses a value or
// an Alt key.
#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QXmlStreamReader>

namespace {

// One message element of a catalog, with the name of the context it belongs to.
struct Message
{
    QString context;
    QString source;
    QString translation;
    bool finished = false;
};

// Reads a catalog in one forward pass. An unreadable file gives a test failure and an empty list.
QList<Message> messagesOf(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "cannot read " << path.toStdString();
        return {};
    }
    QList<Message> messages;
    QString context;
    QXmlStreamReader xml(&file);
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement) {
            continue;
        }
        if (xml.name() == QLatin1String("name")) {
            // A context's name precedes its messages, so it is kept for each of them until the
            // next name replaces it.
            context = xml.readElementText();
        } else if (xml.name() == QLatin1String("message")) {
            // Starts as finished; a message without any translation element is still caught, by
            // its empty text.
            Message message{context, {}, {}, true};
            while (xml.readNextStartElement()) {
                if (xml.name() == QLatin1String("source")) {
                    message.source = xml.readElementText();
                } else if (xml.name() == QLatin1String("translation")) {
                    // Any type attribute, such as "unfinished", marks the message as not done. It
                    // is read first because readElementText moves the reader past the start tag
                    // and its attributes.
                    message.finished = xml.attributes().value(QLatin1String("type")).isEmpty();
                    message.translation = xml.readElementText();
                } else {
                    // Without the skip, the child's end tag would end the loop and the rest of the
                    // message would be lost.
                    xml.skipCurrentElement();
                }
            }
            messages.append(message);
        }
    }
    // A syntax error also ends the loop above, so without this check a truncated list could pass.
    EXPECT_FALSE(xml.hasError()) << path.toStdString() << ": " << xml.errorString().toStdString();
    return messages;
}

// Returns a set, so a translation may reorder or repeat placeholders: "%2 of %1" matches "%1 of
// %2".
QSet<QString> placeholders(const QString& text)
{
    static const QRegularExpression pattern(QStringLiteral("%\\d+"));
    QSet<QString> found;
    for (const QRegularExpressionMatch& match : pattern.globalMatch(text)) {
        found.insert(match.captured());
    }
    return found;
}

// A "&" before a letter marks the mnemonic; "& " is the character itself.
bool hasMnemonic(const QString& text)
{
    // True for "&File", false for "Terms & more".
    static const QRegularExpression pattern(QStringLiteral("&\\w"));
    return text.contains(pattern);
}

// Gives bare file names; callers add the folder again to open one.
QStringList catalogs()
{
    return QDir(QStringLiteral(GLIMMOX_TRANSLATIONS_DIR))
        .entryList({QStringLiteral("*.ts")}, QDir::Files);
}

TEST(Catalogs, everyProgramHasAGermanCatalog)
{
    const QStringList files = catalogs();
    EXPECT_TRUE(files.contains(QStringLiteral("GlimmoxStarvelApp_de.ts")));
    EXPECT_TRUE(files.contains(QStringLiteral("GlimmoxStarvel_de.ts")));
}

TEST(Catalogs, translateEveryTextKeepingItsPlaceholdersAndMnemonic)
{
    for (const QString& name : catalogs()) {
        const QList<Message> messages =
            messagesOf(QDir(QStringLiteral(GLIMMOX_TRANSLATIONS_DIR)).filePath(name));
        // Guards against a catalog without messages, for which the loop below would check nothing.
        EXPECT_FALSE(messages.isEmpty()) << name.toStdString();
        for (const Message& m : messages) {
            const std::string where = name.toStdString() + " " + m.context.toStdString() + ": \"" +
                                      m.source.toStdString() + "\"";
            EXPECT_TRUE(m.finished && !m.translation.isEmpty()) << where << " is not translated";
            // Already reported above; comparing an unfinished text would only add noise.
            if (!m.finished) {
                continue;
            }
            EXPECT_EQ(placeholders(m.translation), placeholders(m.source))
                << where << " -> \"" << m.translation.toStdString() << "\"";
            EXPECT_EQ(hasMnemonic(m.translation), hasMnemonic(m.source))
                << where << " -> \"" << m.translation.toStdString() << "\"";
        }
    }
}

} // namespace
