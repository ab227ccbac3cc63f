// The one tokenizer of glimmox's command lines, on the shapes every command meets.
#include "cli/CommandLine.h"

#include <gtest/gtest.h>
#include <optional>
#include <QStringList>
#include <vector>

using namespace glimmox::cli;

namespace {

// An absent value and an empty one are different results: "--map=" gives an empty string, while
// "--json" gives nullopt, written {} in the table below.
struct Expected
{
    QString name;
    std::optional<QString> value;
};

// Leaves out the argument text that OptionArgument also holds, so a table row states just name and
// value; the second test checks that text.
std::vector<Expected> optionsOf(const SplitArguments& split)
{
    std::vector<Expected> options;
    for (const OptionArgument& option : split.options) {
        options.push_back({option.name, option.value});
    }
    return options;
}

// Must stay in the same namespace as Expected: the comparison of two vectors finds it by
// argument-dependent lookup.
bool operator==(const Expected& a, const Expected& b)
{
    return a.name == b.name && a.value == b.value;
}

// GoogleTest finds this by the same lookup and uses it to show a mismatch readably, as in
// "--irr=15", or "--json=∅" where there is no value.
void PrintTo(const Expected& option, std::ostream* out)
{
    *out << option.name.toStdString() << '=' << (option.value ? option.value->toStdString() : "∅");
}

} // namespace

// In "--irr=15 --coc -5 a.json" the first option is cut at its =, --coc takes -5 although it
// starts with a dash, and a.json is left as the file. Options and files are compared as two
// separate lists, so their order relative to each other isn't checked.
TEST(CommandLineTokens, OptionsValuesAndFilesAreSplitAlike)
{
    const struct
    {
        const char* what;
        QStringList arguments;
        std::vector<Expected> options;
        QStringList files;
    } cases[] = {
        {"files and standard input in order",
         {"a.json", "-", "b.json"},
         {},
         {"a.json", "-", "b.json"}},
        {"flags stand anywhere",
         {"--json", "a.json", "--wide"},
         {{"--json", {}}, {"--wide", {}}},
         {"a.json"}},
        {"a value after = or as the next argument, even one starting with -",
         {"--irr=15", "--coc", "-5", "a.json"},
         {{"--irr", "15"}, {"--coc", "-5"}},
         {"a.json"}},
        {"an empty value after =", {"--map=", "a.csv"}, {{"--map", ""}}, {"a.csv"}},
        {"the next argument is a value even when it is --",
         {"--where", "--", "--json"},
         {{"--where", "--"}, {"--json", {}}},
         {}},
        {"a flag takes no next argument", {"--csv-out", "a.json"}, {{"--csv-out", {}}}, {"a.json"}},
        {"a flag keeps a value given after =", {"--json=1"}, {{"--json", "1"}}, {}},
        {"a value option at the end has none", {"a.json", "--top"}, {{"--top", {}}}, {"a.json"}},
        {"after -- every argument is a file",
         {"--json", "--", "--wide", "-", "--irr"},
         {{"--json", {}}},
         {"--wide", "-", "--irr"}},
        {"--=VALUE ends the options but is kept", {"--=x", "--json"}, {{"--", "x"}}, {"--json"}},
        {"an option no command knows",
         {"-x", "--bogus", "1"},
         {{"-x", {}}, {"--bogus", {}}},
         {"1"}},
    };
    for (const auto& [what, arguments, options, files] : cases) {
        SCOPED_TRACE(what);
        const SplitArguments split = splitArguments(arguments);
        EXPECT_EQ(optionsOf(split), options);
        EXPECT_EQ(split.files, files);
    }
}

TEST(CommandLineTokens, AnOptionKeepsItsArgumentAsGivenForMessages)
{
    const SplitArguments split = splitArguments({"--json=1", "--irr", "5"});
    // An ASSERT, because the lines below index both options.
    ASSERT_EQ(split.options.size(), 2);
    EXPECT_EQ(split.options[0].argument, QStringLiteral("--json=1"));
    EXPECT_EQ(split.options[1].argument, QStringLiteral("--irr"));
}
