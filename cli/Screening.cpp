/*
 * Decides which deals pass a --where expression and how --sort ranks them. The expression goes
 * through tokens, which splits it and limits its length, then through Parser, which builds a tree
 * that holds evaluates against the figures of one deal. figuresOf fills those figures and leaves
 * the two LP slots empty, so addLpFigures has to run after it. The order of Figure ties
 * figureNames, the list in figuresOf and each index into Figures together, and they must change as
 * one. A missing figure fails any comparison and sorts last.
 */
#include "cli/Screening.h"

#include "engine/FinancialCalculator.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>
#include <string_view>
#include <variant>

namespace glimmox::cli {

namespace {

// key is the full name that figureKey returns. shortName is an accepted alias, null where there is
// none, and equal to key for irr and npv.
struct FigureName
{
    const char* key;
    const char* shortName;
};

// In the order of Figure.
constexpr FigureName figureNames[figureCount] = {
    {"cashOnCash", "coc"},
    {"irr", "irr"},
    {"npv", "npv"},
    {"capRate", "cap"},
    {"debtCoverageRatio", "dscr"},
    {"glimmoxScore", "score"},
    {"totalCashInvested", nullptr},
    {"netOperatingIncome", nullptr},
    {"monthlyCashFlow", "cashflow"},
    {"grossRentMultiplier", nullptr},
    {"breakEvenOccupancy", nullptr},
    {"equityMultiple", nullptr},
    {"totalProfit", nullptr},
    {"saleProceeds", nullptr},
    {"loanBalanceAtSale", nullptr},
    {"lpIrr", "lpirr"},
    {"lpEquityMultiple", "lpmultiple"},
};

enum class Comparison
{
    less,
    lessOrEqual,
    greater,
    greaterOrEqual,
    equal,
    notEqual,
};

// "and" and "or" have no kind of their own. They arrive as names, and the parser tells them apart
// with isWord. A finished list ends with one end token.
enum class TokenKind
{
    name,
    number,
    comparison,
    open,
    close,
    end,
};

// number has a meaning only for a number token and comparison only for a comparison token. The
// kind defaults to end, so a token built for an error message must have its kind set first.
struct Token
{
    TokenKind kind = TokenKind::end;
    QString text;
    qsizetype column = 0; // from 1
    double number = 0;
    Comparison comparison = Comparison::equal;
};

// How long an expression may be (in UTF-8) and how deep its parentheses may nest: far beyond
// any screen a person writes, and short of what the recursive parser could overflow its stack on.
constexpr qsizetype maximumLength = 64 * 1024;
constexpr int maximumDepth = 64;

// Used for error messages only, so shortening the text does not touch the token itself.
QString shownToken(const Token& token)
{
    // The end token has no text, and quoting it would show an empty pair of quotes.
    if (token.kind == TokenKind::end) {
        return QStringLiteral("the end of the expression");
    }
    // A token thousands of characters long is shown by its start.
    constexpr qsizetype shownLength = 40;
    const QString text = token.text.size() > shownLength
                             ? token.text.first(shownLength) + QStringLiteral("...")
                             : token.text;
    return QLatin1Char('"') + text + QLatin1Char('"');
}

// Gives all errors of the expression one form, such as: --where: unknown figure at column 1:
// "foo".
QString problemAt(const QString& what, const Token& token)
{
    return QStringLiteral("--where: %1 at column %2: %3")
        .arg(what)
        .arg(token.column)
        .arg(shownToken(token));
}

// Digits are left out because a name cannot start with one. The loop in tokens accepts them from
// the second character on.
bool isNameStart(QChar c)
{
    return c.isLetter() || c == QLatin1Char('_');
}

// The index of the first character of `text` that ends past maximumLength bytes of UTF-8;
// the text's size when it all fits.
qsizetype lengthLimitIndex(const QString& text)
{
    // Counts UTF-8 bytes without converting the text. With 65536 ASCII characters everything fits
    // and the size is returned, while one more returns index 65536.
    qsizetype bytes = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t code = text[i].unicode();
        // Bytes by code unit: "a" takes 1, "é" 2 and "€" 3. A character outside the basic plane is
        // two units here and 4 bytes in UTF-8, all charged to the high surrogate, so the low one
        // adds nothing.
        bytes += code < 0x80                    ? 1
                 : code < 0x800                 ? 2
                 : QChar::isHighSurrogate(code) ? 4
                 : QChar::isLowSurrogate(code)  ? 0
                                                : 3;
        if (bytes > maximumLength) {
            return i;
        }
    }
    return text.size();
}

// The power of ten of a decimal number's leading digit ("0.05" -1, "1234e2" 5), saturated far
// beyond any double; the number holds a digit other than 0.
long long decimalExponent(std::string_view number)
{
    long long exponent = 0;
    // The written exponent is taken off first, with its sign, and what remains is only digits, a
    // point and perhaps a minus.
    const std::size_t e = number.find_first_of("eE");
    if (e != std::string_view::npos) {
        std::string_view digits = number.substr(e + 1);
        const bool negative = !digits.empty() && digits.front() == '-';
        if (!digits.empty() && (digits.front() == '-' || digits.front() == '+')) {
            digits.remove_prefix(1);
        }
        for (const char c : digits) {
            // Capping after each digit keeps the product far from overflow, however many digits
            // the exponent has.
            exponent = std::min(exponent * 10 + (c - '0'), 1'000'000'000LL);
        }
        if (negative) {
            exponent = -exponent;
        }
        number = number.substr(0, e);
    }
    // Without a point the number's end serves as one, since find then returns npos and the size is
    // smaller.
    const std::size_t point = std::min(number.find('.'), number.size());
    // Skips a minus sign and leading zeros, which do not affect the magnitude.
    const std::size_t first = number.find_first_of("123456789");
    if (first == std::string_view::npos) {
        return exponent;
    }
    // For "1234e2" the point counts as 4 and the first digit is at 0, giving 2 + 4 - 0 - 1 = 5.
    // For "0.05" the point is at 1 and the first digit at 3, giving 0 - (3 - 1) = -2. A minus sign
    // shifts both positions alike and cancels out.
    return first < point ? exponent + static_cast<long long>(point - first) - 1
                         : exponent - static_cast<long long>(first - point);
}

// Splits the text from left to right and returns the first error it meets. On success the list has
// at least the end token, which the parser relies on to stop.
std::expected<std::vector<Token>, QString> tokens(const QString& text)
{
    std::vector<Token> list;
    // Worked out once up front. Each token is then compared with it by index, which avoids
    // counting bytes again.
    const qsizetype limit = lengthLimitIndex(text);
    qsizetype i = 0;
    const auto tooLong = [](const Token& token) {
        return std::unexpected(
            problemAt(QStringLiteral("the expression is longer than 64 KiB"), token));
    };
    while (true) {
        while (i < text.size() && text[i].isSpace()) {
            ++i;
        }
        Token token;
        // i counts from 0 and columns from 1. The column is set after the blanks are skipped, so
        // it points at the token itself.
        token.column = i + 1;
        if (i == text.size()) {
            // Catches blanks that run past the limit after the last token, which the check at the
            // end of the loop does not see.
            if (limit < text.size()) {
                return tooLong(token);
            }
            list.push_back(token);
            return list;
        }
        const QChar c = text[i];
        // Gives a null character past the end, which is neither a digit nor a point, so a sign at
        // the very end of the text can be tested without a bounds check.
        const auto next = [&](qsizetype at) { return at < text.size() ? text[at] : QChar(); };
        if (isNameStart(c)) {
            const qsizetype start = i;
            // A name runs as far as it can, so "android" is one name and not the word "and" with a
            // rest.
            while (i < text.size() && (isNameStart(text[i]) || text[i].isDigit())) {
                ++i;
            }
            token.kind = TokenKind::name;
            token.text = text.mid(start, i - start);
        } else if (c.isDigit() || c == QLatin1Char('.') ||
                   ((c == QLatin1Char('-') || c == QLatin1Char('+')) &&
                    (next(i + 1).isDigit() || next(i + 1) == QLatin1Char('.')))) {
            // A sign gets here only when a digit or a point follows it. There is no arithmetic, so
            // "irr>-5" splits into irr, > and -5, and a lone minus ends as an unexpected
            // character.
            const qsizetype start = i;
            ++i;
            // Takes in anything that looks like a number, even "1.2.3", and leaves the verdict to
            // from_chars. A sign inside is taken only right after an e, as in "1e-5". The index i
            // - 1 is valid because the first character is already consumed.
            while (i < text.size() &&
                   (text[i].isDigit() || text[i] == QLatin1Char('.') ||
                    text[i].toLower() == QLatin1Char('e') ||
                    ((text[i] == QLatin1Char('-') || text[i] == QLatin1Char('+')) &&
                     text[i - 1].toLower() == QLatin1Char('e')))) {
                ++i;
            }
            token.kind = TokenKind::number;
            token.text = text.mid(start, i - start);
            // Checked here as well as at the end of the loop, so an over-long number is refused
            // for its length before it is converted.
            if (i > limit) {
                return tooLong(token);
            }
            std::string digits = token.text.toStdString();
            // from_chars accepts a leading minus but no plus.
            if (digits.front() == '+') {
                digits.erase(0, 1);
            }
            const char* end = digits.data() + digits.size();
            // from_chars ignores the locale, so the point is the decimal separator everywhere. It
            // may also stop early: "5e" stops after the 5, and stop != end turns that into an
            // error.
            const auto [stop, error] = std::from_chars(digits.data(), end, token.number);
            if (stop != end || (error != std::errc() && error != std::errc::result_out_of_range)) {
                return std::unexpected(problemAt(QStringLiteral("not a number"), token));
            }
            if (error == std::errc::result_out_of_range || !std::isfinite(token.number)) {
                // Too small for a double is as good as 0 for any comparison; too large has no
                // value at all.
                if (decimalExponent(digits) >= 0) {
                    return std::unexpected(
                        problemAt(QStringLiteral("the number is too large"), token));
                }
                token.number = 0;
            }
        } else if (c == QLatin1Char('(') || c == QLatin1Char(')')) {
            token.kind = c == QLatin1Char('(') ? TokenKind::open : TokenKind::close;
            token.text = c;
            ++i;
        } else {
            // The first match wins, so the longer spellings must stand before their beginnings.
            // With "<" ahead of "<=", the text "<=" would give a less-than and a stray "=". A
            // single "=" means the same as "==".
            static const std::pair<const char*, Comparison> operators[] = {
                {"<=", Comparison::lessOrEqual}, {">=", Comparison::greaterOrEqual},
                {"==", Comparison::equal},       {"!=", Comparison::notEqual},
                {"<", Comparison::less},         {">", Comparison::greater},
                {"=", Comparison::equal},
            };
            bool found = false;
            for (const auto& [spelling, comparison] : operators) {
                const QLatin1StringView op(spelling);
                if (QStringView(text).sliced(i).startsWith(op)) {
                    token.kind = TokenKind::comparison;
                    token.text = op;
                    token.comparison = comparison;
                    i += op.size();
                    found = true;
                    break;
                }
            }
            if (!found) {
                // The kind is set although the token is never stored, because shownToken would
                // describe the default kind as the end of the expression.
                token.kind = TokenKind::name;
                token.text = c;
                return std::unexpected(problemAt(QStringLiteral("unexpected character"), token));
            }
        }
        // i is the position after the token, so a token that includes the character at limit is
        // refused.
        if (i > limit) {
            return tooLong(token);
        }
        list.push_back(std::move(token));
    }
}

// The words "and" and "or" match in any case. Figure names do not: figureNamed compares them
// exactly.
bool isWord(const Token& token, const char* word)
{
    return token.kind == TokenKind::name &&
           token.text.compare(QLatin1StringView(word), Qt::CaseInsensitive) == 0;
}

} // namespace

// A figure or a number on one side of a comparison.
using Operand = std::variant<Figure, double>;

// One node of the finished tree. A compare node uses left, comparison and right, and the other two
// kinds use only parts. Nodes are held as shared pointers to const, so nothing changes the tree
// once it is built.
struct Condition::Node
{
    enum class Kind
    {
        compare,
        all, // and
        any, // or
    };
    Kind kind = Kind::compare;
    Operand left;
    Comparison comparison = Comparison::equal;
    Operand right;
    // The parser puts at least two parts in here, since joined returns a single part without a
    // node around it.
    std::vector<std::shared_ptr<const Node>> parts;
};

namespace {

using Node = Condition::Node;
using NodePointer = std::shared_ptr<const Node>;

// Recursive descent over the tokens: or-expression := and-expression ("or" and-expression)*,
// and-expression := factor ("and" factor)*, factor := "(" or-expression ")" | comparison.
class Parser
{
public:
    explicit Parser(std::vector<Token> tokens)
        : m_tokens(std::move(tokens))
    {
    }

    // Parses an or-expression and then insists on the end token. Without that check "irr > 5 npv >
    // 0" would pass with its second half ignored.
    std::expected<NodePointer, QString> whole()
    {
        auto root = anyOf();
        if (root && current().kind != TokenKind::end) {
            return std::unexpected(problemAt(current().kind == TokenKind::close
                                                 ? QStringLiteral("a parenthesis closes nothing")
                                                 : QStringLiteral("expected \"and\" or \"or\""),
                                             current()));
        }
        return root;
    }

private:
    // m_at stays inside the list because each step forward follows a check that the current token
    // is of a kind other than end.
    const Token& current() const { return m_tokens[m_at]; }

    // Serves both levels of the grammar. For any it reads and-expressions, for all it reads
    // factors, which makes "and" bind tighter: "a or b and c" becomes any(a, all(b, c)).
    std::expected<NodePointer, QString> joined(Node::Kind kind, const char* word)
    {
        auto first = kind == Node::Kind::any ? allOf() : factor();
        if (!first) {
            return first;
        }
        auto node = std::make_shared<Node>();
        node->kind = kind;
        node->parts.push_back(*first);
        while (isWord(current(), word)) {
            ++m_at;
            auto part = kind == Node::Kind::any ? allOf() : factor();
            if (!part) {
                return part;
            }
            node->parts.push_back(*part);
        }
        // A lone part is passed up as it is, so brackets and levels that join nothing add no depth
        // to the tree that holdsAt and usesAt walk.
        if (node->parts.size() == 1) {
            return node->parts.front();
        }
        return node;
    }

    std::expected<NodePointer, QString> anyOf() { return joined(Node::Kind::any, "or"); }
    std::expected<NodePointer, QString> allOf() { return joined(Node::Kind::all, "and"); }

    std::expected<NodePointer, QString> factor()
    {
        if (current().kind == TokenKind::open) {
            // The reference stays valid through the nested parse, as the token list is not changed
            // after construction. The column is needed afterwards to say which parenthesis was
            // left open.
            const Token& open = current();
            // Each open parenthesis adds a round of anyOf, allOf and factor to the stack. With 64
            // of them open the next one is refused before recursing.
            if (m_depth == maximumDepth) {
                return std::unexpected(problemAt(
                    QStringLiteral("parentheses nest deeper than %1").arg(maximumDepth), open));
            }
            ++m_at;
            ++m_depth;
            auto inner = anyOf();
            // Lowered before the result is looked at, so m_depth counts only parentheses still
            // open: "(a) and (b)" never goes beyond 1.
            --m_depth;
            if (!inner) {
                return inner;
            }
            if (current().kind != TokenKind::close) {
                return std::unexpected(
                    problemAt(QStringLiteral("the parenthesis at column %1 is not closed, found")
                                  .arg(open.column),
                              current()));
            }
            ++m_at;
            return inner;
        }
        auto left = operand();
        if (!left) {
            return std::unexpected(left.error());
        }
        // Exactly one comparison is read here. In "1 < irr < 5" the second "<" is left over, and
        // whole reports that it expected "and" or "or".
        if (current().kind != TokenKind::comparison) {
            return std::unexpected(problemAt(
                QStringLiteral("expected a comparison (<, <=, >, >=, ==, !=)"), current()));
        }
        auto node = std::make_shared<Node>();
        node->left = *left;
        node->comparison = current().comparison;
        ++m_at;
        auto right = operand();
        if (!right) {
            return std::unexpected(right.error());
        }
        node->right = *right;
        return node;
    }

    // Either side may be a figure or a number, so "5 < irr" and "irr > npv" are both accepted.
    std::expected<Operand, QString> operand()
    {
        const Token& token = current();
        if (token.kind == TokenKind::number) {
            ++m_at;
            return token.number;
        }
        // Keeps "and" and "or" from being looked up as figures, so "irr > and" complains of a
        // missing operand and not of an unknown figure.
        if (token.kind == TokenKind::name && !isWord(token, "and") && !isWord(token, "or")) {
            if (const std::optional<Figure> figure = figureNamed(token.text)) {
                ++m_at;
                return *figure;
            }
            return std::unexpected(problemAt(QStringLiteral("unknown figure"), token));
        }
        return std::unexpected(problemAt(QStringLiteral("expected a figure or a number"), token));
    }

    std::vector<Token> m_tokens;
    std::size_t m_at = 0;
    int m_depth = 0; // of the parentheses open at m_at
};

// A number always has a value, while a figure may be missing for this deal. The cast relies on
// Figures being laid out in the order of Figure.
std::optional<double> valueOf(const Operand& operand, const Figures& figures)
{
    if (const double* number = std::get_if<double>(&operand)) {
        return *number;
    }
    return figures[static_cast<std::size_t>(std::get<Figure>(operand))];
}

// Evaluates the tree from the top and stops at the first part that settles the answer: a false one
// for all, a true one for any.
bool holdsAt(const Node& node, const Figures& figures)
{
    switch (node.kind) {
    case Node::Kind::all:
        for (const NodePointer& part : node.parts) {
            if (!holdsAt(*part, figures)) {
                return false;
            }
        }
        return true;
    case Node::Kind::any:
        for (const NodePointer& part : node.parts) {
            if (holdsAt(*part, figures)) {
                return true;
            }
        }
        return false;
    case Node::Kind::compare:
        break;
    }
    const std::optional<double> a = valueOf(node.left, figures);
    const std::optional<double> b = valueOf(node.right, figures);
    // A missing figure makes the comparison false whatever the operator, != included. A deal
    // without an IRR therefore fails both "irr < 5" and "irr >= 5".
    if (!a || !b) {
        return false;
    }
    switch (node.comparison) {
    case Comparison::less:
        return *a < *b;
    case Comparison::lessOrEqual:
        return *a <= *b;
    case Comparison::greater:
        return *a > *b;
    case Comparison::greaterOrEqual:
        return *a >= *b;
    case Comparison::equal:
        return *a == *b;
    // Compares the exact doubles, not the rounded text a report shows, so a figure displayed as
    // 5.00 need not equal 5. The same goes for !=.
    case Comparison::notEqual:
        return *a != *b;
    }
    return false;
}

} // namespace

Figures figuresOf(const CalculationResult& result)
{
    // A failed or unfinished calculation gives no figures at all, so its numbers cannot satisfy a
    // condition.
    if (result.error() || result.isCalculating()) {
        return {};
    }
    // Infinity and NaN count as missing. Besides keeping them out of conditions, this keeps NaN
    // out of SortOrder::before, where it would break the ordering.
    const auto finite = [](double value) -> std::optional<double> {
        return std::isfinite(value) ? std::optional<double>(value) : std::nullopt;
    };
    const auto finiteOptional = [](const std::optional<double>& value) -> std::optional<double> {
        return value && std::isfinite(*value) ? value : std::nullopt;
    };
    // The values stand in the order of Figure, and the compiler cannot notice two of them swapped.
    // The last two are the LP figures, which CalculationResult is not asked for here.
    return {
        finite(result.cashOnCash()),
        finite(result.irr()),
        finite(result.npv()),
        finite(result.capRate()),
        finite(result.debtCoverageRatio()),
        static_cast<double>(result.glimmoxScore()),
        finiteOptional(result.totalCashInvested()),
        finiteOptional(result.netOperatingIncome()),
        finiteOptional(result.monthlyCashFlow()),
        finiteOptional(result.grossRentMultiplier()),
        finiteOptional(result.breakEvenOccupancy()),
        finiteOptional(result.equityMultiple()),
        finiteOptional(result.totalProfit()),
        finiteOptional(result.saleProceeds()),
        finiteOptional(result.loanBalanceAtSale()),
        std::nullopt,
        std::nullopt,
    };
}

// Runs the syndication calculation and fills the two LP slots. Without a syndication, or when the
// calculation fails, figures is left as it was, and conditions on LP figures are then false after
// figuresOf.
void addLpFigures(const Deal& deal, Figures& figures)
{
    if (!deal.syndication) {
        return;
    }
    const auto waterfall = FinancialCalculator::calculateSyndication(deal);
    if (!waterfall) {
        return;
    }
    const auto finiteFigure = [](const SyndicationResult::Figure& figure) {
        return figure && std::isfinite(*figure) ? std::optional<double>(*figure) : std::nullopt;
    };
    figures[static_cast<std::size_t>(Figure::lpIrr)] = finiteFigure(waterfall->lpIrr);
    figures[static_cast<std::size_t>(Figure::lpEquityMultiple)] =
        finiteFigure(waterfall->lpEquityMultiple);
}

// Accepts the full key or the short name, in exact case: "dscr" and "debtCoverageRatio" give the
// same figure, "DSCR" gives none.
std::optional<Figure> figureNamed(QStringView name)
{
    for (std::size_t i = 0; i < figureCount; ++i) {
        const FigureName& figure = figureNames[i];
        if (name == QLatin1StringView(figure.key) ||
            (figure.shortName && name == QLatin1StringView(figure.shortName))) {
            // The position in figureNames is the value of the enumerator, which is why that table
            // has to follow the order of Figure.
            return static_cast<Figure>(i);
        }
    }
    return std::nullopt;
}

// Returns the full key even when the user typed the short name, so output does not depend on the
// spelling used.
const char* figureKey(Figure figure)
{
    return figureNames[static_cast<std::size_t>(figure)].key;
}

// Lists all full keys first and the short names after them.
QStringList figureNamesForSorting()
{
    QStringList names;
    for (const FigureName& name : figureNames) {
        names.append(QString::fromLatin1(name.key));
    }
    for (const FigureName& name : figureNames) {
        // Leaves out null short names and those equal to the key, so irr and npv appear once. The
        // string_view makes this a comparison of characters and not of pointers.
        if (name.shortName && std::string_view(name.shortName) != name.key) {
            names.append(QString::fromLatin1(name.shortName));
        }
    }
    return names;
}

// Joins the two stages. An error from either already carries the column and the --where prefix and
// is passed on as it is. A condition is handed out only with its tree in place.
std::expected<Condition, QString> Condition::parse(const QString& text)
{
    auto list = tokens(text);
    if (!list) {
        return std::unexpected(list.error());
    }
    auto root = Parser(std::move(*list)).whole();
    if (!root) {
        return std::unexpected(root.error());
    }
    Condition condition;
    condition.m_root = std::move(*root);
    return condition;
}

// Dereferences m_root, so it needs a condition that parse returned. It changes nothing and can be
// asked again for each deal.
bool Condition::holds(const Figures& figures) const
{
    return holdsAt(*m_root, figures);
}

namespace {

// Looks at the whole tree without evaluating it. A figure counts as used even where "or" would
// settle the answer before reaching it.
bool usesAt(const Node& node, Figure figure)
{
    if (node.kind != Node::Kind::compare) {
        return std::ranges::any_of(node.parts,
                                   [&](const NodePointer& part) { return usesAt(*part, figure); });
    }
    const auto names = [&](const Operand& operand) {
        const Figure* named = std::get_if<Figure>(&operand);
        return named && *named == figure;
    };
    return names(node.left) || names(node.right);
}

} // namespace

// Tells a caller whether the expression mentions a figure before any deal has been calculated.
bool Condition::uses(Figure figure) const
{
    return usesAt(*m_root, figure);
}

// Takes a figure name with an optional ":asc" or ":desc". Both "asc" and no direction leave
// descending at its default.
std::expected<SortOrder, QString> SortOrder::parse(const QString& text)
{
    SortOrder order;
    QStringView name = text;
    // Splits at the first colon, so "irr:desc:x" is refused for its direction "desc:x", and so is
    // "irr:" with an empty one. The direction is checked before the name.
    if (const qsizetype colon = text.indexOf(QLatin1Char(':')); colon >= 0) {
        const QStringView direction = QStringView(text).sliced(colon + 1);
        if (direction == u"desc") {
            order.descending = true;
        } else if (direction != u"asc") {
            return std::unexpected(
                QStringLiteral("--sort: \"%1\" is not a direction (asc or desc)").arg(direction));
        }
        name = name.first(colon);
    }
    const std::optional<Figure> figure = figureNamed(name);
    if (!figure) {
        return std::unexpected(QStringLiteral("--sort: unknown figure \"%1\"").arg(name));
    }
    order.figure = *figure;
    return order;
}

// A strict order for sorting, as long as the sequence numbers differ: of two entries exactly one
// comes before the other.
bool SortOrder::before(const std::optional<double>& a, std::size_t aSequence,
                       const std::optional<double>& b, std::size_t bSequence) const
{
    // An entry with a value goes ahead of one without. This comes before the look at descending,
    // so missing values end up last in both directions.
    if (a.has_value() != b.has_value()) {
        return a.has_value();
    }
    // Both are present or both are missing by now, so testing a is enough before reading b.
    if (a && *a != *b) {
        return descending ? *a > *b : *a < *b;
    }
    // Equal or missing values keep the order of their sequence numbers, also when descending,
    // which makes the result repeatable even with an unstable sort.
    return aSequence < bSequence;
}

} // namespace glimmox::cli
