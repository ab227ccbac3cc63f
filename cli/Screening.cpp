#include "Screening.h"

#include <charconv>
#include <cmath>
#include <string>
#include <variant>

namespace glimmox::cli {

namespace {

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

enum class TokenKind
{
    name,
    number,
    comparison,
    open,
    close,
    end,
};

struct Token
{
    TokenKind kind = TokenKind::end;
    QString text;
    qsizetype column = 0; // from 1
    double number = 0;
    Comparison comparison = Comparison::equal;
};

QString shownToken(const Token& token)
{
    return token.kind == TokenKind::end ? QStringLiteral("the end of the expression")
                                        : QLatin1Char('"') + token.text + QLatin1Char('"');
}

QString problemAt(const QString& what, const Token& token)
{
    return QStringLiteral("--where: %1 at column %2: %3")
        .arg(what)
        .arg(token.column)
        .arg(shownToken(token));
}

bool isNameStart(QChar c)
{
    return c.isLetter() || c == QLatin1Char('_');
}

std::expected<std::vector<Token>, QString> tokens(const QString& text)
{
    std::vector<Token> list;
    qsizetype i = 0;
    while (true) {
        while (i < text.size() && text[i].isSpace()) {
            ++i;
        }
        Token token;
        token.column = i + 1;
        if (i == text.size()) {
            list.push_back(token);
            return list;
        }
        const QChar c = text[i];
        const auto next = [&](qsizetype at) { return at < text.size() ? text[at] : QChar(); };
        if (isNameStart(c)) {
            const qsizetype start = i;
            while (i < text.size() && (isNameStart(text[i]) || text[i].isDigit())) {
                ++i;
            }
            token.kind = TokenKind::name;
            token.text = text.mid(start, i - start);
        } else if (c.isDigit() || c == QLatin1Char('.') ||
                   ((c == QLatin1Char('-') || c == QLatin1Char('+')) &&
                    (next(i + 1).isDigit() || next(i + 1) == QLatin1Char('.')))) {
            const qsizetype start = i;
            ++i;
            while (i < text.size() &&
                   (text[i].isDigit() || text[i] == QLatin1Char('.') ||
                    text[i].toLower() == QLatin1Char('e') ||
                    ((text[i] == QLatin1Char('-') || text[i] == QLatin1Char('+')) &&
                     text[i - 1].toLower() == QLatin1Char('e')))) {
                ++i;
            }
            token.kind = TokenKind::number;
            token.text = text.mid(start, i - start);
            std::string digits = token.text.toStdString();
            if (digits.front() == '+') {
                digits.erase(0, 1);
            }
            const char* end = digits.data() + digits.size();
            const auto [stop, error] = std::from_chars(digits.data(), end, token.number);
            if (error != std::errc() || stop != end || !std::isfinite(token.number)) {
                return std::unexpected(problemAt(QStringLiteral("not a number"), token));
            }
        } else if (c == QLatin1Char('(') || c == QLatin1Char(')')) {
            token.kind = c == QLatin1Char('(') ? TokenKind::open : TokenKind::close;
            token.text = c;
            ++i;
        } else {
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
                token.kind = TokenKind::name;
                token.text = c;
                return std::unexpected(problemAt(QStringLiteral("unexpected character"), token));
            }
        }
        list.push_back(std::move(token));
    }
}

bool isWord(const Token& token, const char* word)
{
    return token.kind == TokenKind::name &&
           token.text.compare(QLatin1StringView(word), Qt::CaseInsensitive) == 0;
}

} // namespace

// A figure or a number on one side of a comparison.
using Operand = std::variant<Figure, double>;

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
    const Token& current() const { return m_tokens[m_at]; }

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
            const Token& open = current();
            ++m_at;
            auto inner = anyOf();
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

    std::expected<Operand, QString> operand()
    {
        const Token& token = current();
        if (token.kind == TokenKind::number) {
            ++m_at;
            return token.number;
        }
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
};

std::optional<double> valueOf(const Operand& operand, const Figures& figures)
{
    if (const double* number = std::get_if<double>(&operand)) {
        return *number;
    }
    return figures[static_cast<std::size_t>(std::get<Figure>(operand))];
}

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
    case Comparison::notEqual:
        return *a != *b;
    }
    return false;
}

} // namespace

Figures figuresOf(const CalculationResult& result)
{
    if (result.error() || result.isCalculating()) {
        return {};
    }
    const auto finite = [](double value) -> std::optional<double> {
        return std::isfinite(value) ? std::optional<double>(value) : std::nullopt;
    };
    const auto finiteOptional = [](const std::optional<double>& value) -> std::optional<double> {
        return value && std::isfinite(*value) ? value : std::nullopt;
    };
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
    };
}

std::optional<Figure> figureNamed(QStringView name)
{
    for (std::size_t i = 0; i < figureCount; ++i) {
        const FigureName& figure = figureNames[i];
        if (name == QLatin1StringView(figure.key) ||
            (figure.shortName && name == QLatin1StringView(figure.shortName))) {
            return static_cast<Figure>(i);
        }
    }
    return std::nullopt;
}

const char* figureKey(Figure figure)
{
    return figureNames[static_cast<std::size_t>(figure)].key;
}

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

bool Condition::holds(const Figures& figures) const
{
    return holdsAt(*m_root, figures);
}

std::expected<SortOrder, QString> SortOrder::parse(const QString& text)
{
    SortOrder order;
    QStringView name = text;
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

bool SortOrder::before(const std::optional<double>& a, std::size_t aSequence,
                       const std::optional<double>& b, std::size_t bSequence) const
{
    if (a.has_value() != b.has_value()) {
        return a.has_value();
    }
    if (a && *a != *b) {
        return descending ? *a > *b : *a < *b;
    }
    return aSequence < bSequence;
}

} // namespace glimmox::cli
