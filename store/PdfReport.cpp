#include "store/PdfReport.h"

#include "store/FontCoverage.h"

#include <algorithm>
#include <hpdf.h>
#include <hpdf_doc.h>
#include <hpdf_objects.h>
#include <hpdf_pages.h>
#include <memory>
#include <optional>
#include <QFile>
#include <utility>
#include <vector>

namespace glimmox {

namespace {

constexpr HPDF_REAL pageWidth = 612;
constexpr HPDF_REAL pageHeight = 792;
constexpr HPDF_REAL leftMargin = 50;
constexpr HPDF_REAL titleBaseline = 750;
constexpr HPDF_REAL titleSize = 24;
constexpr HPDF_REAL firstLineBaseline = 700;
constexpr HPDF_REAL lineStep = 20;
constexpr HPDF_REAL lineSize = 12;
// A new page begins before a baseline would fall below this height, which keeps every
// line clear of the page's lower edge when printed: baselines 700, 680, ..., 40.
constexpr HPDF_REAL lowestBaseline = 36;
constexpr int linesPerPage = static_cast<int>((firstLineBaseline - lowestBaseline) / lineStep) + 1;
static_assert(linesPerPage == 34);
// A line is cut where its text passes the page's right edge; characters without width, such
// as combining marks, never get there, so a line also ends after this many characters. Far
// more than a line of the page can show, and well within libharu's 65535 bytes per string.
constexpr qsizetype maxCharactersPerLine = 8192;

// WinAnsi (code page 1252) at 0x80..0x9F; 0 marks the five unused codes.
constexpr char16_t winAnsiHighCodes[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

// The character's code in the standard fonts' encoding, or -1 when it has none there.
int winAnsiCode(char32_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
        return static_cast<int>(c);
    }
    for (int i = 0; i < 32; ++i) {
        if (winAnsiHighCodes[i] != 0 && winAnsiHighCodes[i] == c) {
            return 0x80 + i;
        }
    }
    return -1;
}

// Control characters such as a line feed in a name, and the Unicode line and paragraph
// separators, have no glyph and would end the line visually in other readers; each is
// drawn as a space.
bool drawnAsSpace(char32_t c)
{
    return c < 0x20 || (c >= 0x7F && c < 0xA0) || c == 0x2028 || c == 0x2029;
}

// Unicode's default-ignorable code points: bidirectional marks and isolates, joiners,
// variation selectors, tags and the like, which a text shows nothing for. The soft hyphen
// among them has a WinAnsi code and is checked for that first, as before.
bool invisible(char32_t c)
{
    struct Range
    {
        char32_t first;
        char32_t last;
    };
    static constexpr Range ranges[] = {
        {0x00AD, 0x00AD},   {0x034F, 0x034F}, {0x061C, 0x061C},   {0x115F, 0x1160},
        {0x17B4, 0x17B5},   {0x180B, 0x180F}, {0x200B, 0x200F},   {0x202A, 0x202E},
        {0x2060, 0x206F},   {0x3164, 0x3164}, {0xFE00, 0xFE0F},   {0xFEFF, 0xFEFF},
        {0xFFA0, 0xFFA0},   {0xFFF0, 0xFFF8}, {0x1BCA0, 0x1BCA3}, {0x1D173, 0x1D17A},
        {0xE0000, 0xE0FFF},
    };
    if (c < 0xAD) {
        return false;
    }
    for (const Range& range : ranges) {
        if (c >= range.first && c <= range.last) {
            return true;
        }
    }
    return false;
}

// For a font with UTF-8 input, libharu 2.3 passes each character to the page as its 16-bit
// Unicode value, but writes as the font's ToUnicode map a copy of its input map, a CID range
// that readers have to ignore, so what they extract is left to their guesswork. This map says
// what is true: every code is its own Unicode value (surrogate codes excepted).
QByteArray identityToUnicodeMap()
{
    QByteArray map = "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
                     "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
                     "/CMapName /Adobe-Identity-UCS def\n/CMapType 2 def\n"
                     "1 begincodespacerange\n<0000> <FFFF>\nendcodespacerange\n";
    QList<int> highBytes;
    for (int high = 0; high < 256; ++high) {
        if (high < 0xD8 || high > 0xDF) {
            highBytes.append(high);
        }
    }
    // A range may only vary in its last byte, and a block holds at most 100 ranges.
    for (qsizetype first = 0; first < highBytes.size(); first += 100) {
        const qsizetype count = std::min<qsizetype>(100, highBytes.size() - first);
        map += QByteArray::number(count) + " beginbfrange\n";
        for (qsizetype i = first; i < first + count; ++i) {
            const QByteArray high =
                QByteArray::number(highBytes.at(i), 16).rightJustified(2, '0').toUpper();
            map += '<' + high + "00> <" + high + "FF> <" + high + "00>\n";
        }
        map += "endbfrange\n";
    }
    map += "endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n";
    return map;
}

HPDF_STATUS replaceToUnicodeMap(HPDF_Doc pdf, HPDF_Font font)
{
    static const QByteArray map = identityToUnicodeMap();
    HPDF_Dict stream = HPDF_DictStream_New(pdf->mmgr, pdf->xref);
    if (!stream) {
        return HPDF_FAILD_TO_ALLOC_MEM;
    }
    stream->filter = HPDF_STREAM_FILTER_FLATE_DECODE;
    if (const HPDF_STATUS written =
            HPDF_Stream_Write(stream->stream, reinterpret_cast<const HPDF_BYTE*>(map.constData()),
                              static_cast<HPDF_UINT>(map.size()));
        written != HPDF_OK) {
        return written;
    }
    return HPDF_Dict_Add(font, "ToUnicode", stream);
}

struct HaruFailure
{
    HPDF_STATUS status = HPDF_OK;
    HPDF_STATUS detail = 0;
};

void recordFailure(HPDF_STATUS status, HPDF_STATUS detail, void* data)
{
    auto* failure = static_cast<HaruFailure*>(data);
    if (failure->status == HPDF_OK) {
        failure->status = status;
        failure->detail = detail;
    }
}

FileError pdfError(const QString& reason)
{
    return {QStringLiteral("ExportError"), 2,
            QStringLiteral("Could not create the PDF: ") + reason};
}

// What a libharu failure means for the user, as the end of "Could not create the PDF: ".
QString failureReason(const HaruFailure& failure)
{
    switch (failure.status) {
    case HPDF_FAILD_TO_ALLOC_MEM:
        return QStringLiteral("there was not enough memory.");
    case HPDF_ZLIB_ERROR:
        return QStringLiteral("its contents could not be compressed.");
    case HPDF_STRING_OUT_OF_RANGE:
    case HPDF_PAGE_OUT_OF_RANGE:
        return QStringLiteral("a line of the report is too long.");
    case HPDF_FILE_OPEN_ERROR:
    case HPDF_FILE_IO_ERROR:
        return QStringLiteral("a font file could not be read.");
    case HPDF_TTF_CANNOT_EMBEDDING_FONT:
    case HPDF_TTF_INVALID_CMAP:
    case HPDF_TTF_INVALID_FOMAT:
    case HPDF_TTF_MISSING_TABLE:
    case HPDF_INVALID_TTC_FILE:
    case HPDF_INVALID_TTC_INDEX:
    case HPDF_INVALID_FONTDEF_DATA:
    case HPDF_UNSUPPORTED_FONT_TYPE:
        return QStringLiteral("an installed font could not be embedded.");
    default:
        return QStringLiteral("the PDF library reported error 0x%1 (detail %2).")
            .arg(static_cast<unsigned>(failure.status), 4, 16, QLatin1Char('0'))
            .arg(failure.detail);
    }
}

// A stretch of a line drawn in one font: the standard font for what WinAnsi encodes, an
// embedded Unicode font for the rest, and a visible replacement, with the characters it
// stands for as its text, where no font can draw them.
struct Run
{
    enum class Kind
    {
        Standard,
        Unicode,
        Replacement
    };

    Kind kind = Kind::Standard;
    HPDF_Font font = nullptr;
    qsizetype fallback = -1; // the Unicode font's place among the fallback fonts
    QByteArray text;         // what is shown, in the font's encoding
    QString actualText;      // for a replacement: the characters it stands for
    double width = 0;        // in thousandths of the font size
};

struct Glyph
{
    HPDF_Font font = nullptr;
    QByteArray code;
    HPDF_INT width = 0;
};

// One report being drawn: the document, the current page and the fonts loaded into it.
class ReportWriter
{
public:
    explicit ReportWriter(const FallbackFonts* fonts)
        : m_pdf(HPDF_New(recordFailure, &m_failure), HPDF_Free)
        , m_fallbackFonts(fonts)
    {
        if (!m_pdf) {
            return;
        }
        HPDF_SetCompressionMode(m_pdf.get(), HPDF_COMP_ALL);
        m_bold = HPDF_GetFont(m_pdf.get(), "Helvetica-Bold", "WinAnsiEncoding");
        m_regular = HPDF_GetFont(m_pdf.get(), "Helvetica", "WinAnsiEncoding");
        std::fill(std::begin(m_standardWidths[0]), std::end(m_standardWidths[0]), -1);
        std::fill(std::begin(m_standardWidths[1]), std::end(m_standardWidths[1]), -1);
    }

    bool created() const { return m_pdf != nullptr; }
    const HaruFailure& failure() const { return m_failure; }

    void beginPage()
    {
        endPage();
        m_page = HPDF_AddPage(m_pdf.get());
        HPDF_Page_SetWidth(m_page, pageWidth);
        HPDF_Page_SetHeight(m_page, pageHeight);
        HPDF_Page_BeginText(m_page);
    }

    void endPage()
    {
        if (m_page) {
            HPDF_Page_EndText(m_page);
            m_page = nullptr;
        }
    }

    // A line of WinAnsi text becomes one run, drawn as it always was: the font, then the text
    // at its place. Other lines continue each further run where the previous one ended.
    void drawText(const QString& text, HPDF_REAL x, HPDF_REAL y, bool bold, HPDF_REAL size)
    {
        layOut(text, x, bold, size);
        bool first = true;
        for (const Run& run : m_runs) {
            if (run.kind == Run::Kind::Replacement) {
                writeContent("/Span <</ActualText <FEFF" + utf16Hex(run.actualText) + ">>> BDC\n");
            }
            HPDF_Page_SetFontAndSize(m_page, run.font, size);
            if (run.kind == Run::Kind::Unicode && run.width == 0) {
                // libharu shows no text without width, such as a run of combining marks;
                // its codes are the characters' own 16-bit values.
                if (first) {
                    HPDF_Page_TextOut(m_page, x, y, "");
                }
                writeContent('<' + utf16Hex(QString::fromUtf8(run.text)) + "> Tj\n");
            } else if (first) {
                HPDF_Page_TextOut(m_page, x, y, run.text.constData());
            } else {
                HPDF_Page_ShowText(m_page, run.text.constData());
            }
            if (run.kind == Run::Kind::Replacement) {
                writeContent("EMC\n");
            }
            first = false;
        }
    }

    std::optional<QByteArray> bytes()
    {
        endPage();
        if (m_failure.status != HPDF_OK || HPDF_SaveToStream(m_pdf.get()) != HPDF_OK) {
            return std::nullopt;
        }
        QByteArray out(static_cast<qsizetype>(HPDF_GetStreamSize(m_pdf.get())), Qt::Uninitialized);
        HPDF_UINT32 size = static_cast<HPDF_UINT32>(out.size());
        if (HPDF_ReadFromStream(m_pdf.get(), reinterpret_cast<HPDF_BYTE*>(out.data()), &size) !=
                HPDF_OK &&
            m_failure.status != HPDF_STREAM_EOF) {
            return std::nullopt;
        }
        out.truncate(size);
        return out;
    }

private:
    // Splits `text` into runs, up to where the next character would start past the page's
    // right edge.
    void layOut(const QString& text, HPDF_REAL x, bool bold, HPDF_REAL size)
    {
        m_runs.clear();
        const double room = (pageWidth - x) * 1000.0 / size; // in thousandths of the font size
        double advance = 0;
        qsizetype drawn = 0;
        for (qsizetype i = 0; i < text.size() && advance < room && drawn < maxCharactersPerLine;) {
            char32_t c = text.at(i).unicode();
            qsizetype length = 1;
            if (QChar::isHighSurrogate(c) && i + 1 < text.size() &&
                text.at(i + 1).isLowSurrogate()) {
                c = QChar::surrogateToUcs4(text.at(i), text.at(i + 1));
                length = 2;
            }
            i += length;
            if (drawnAsSpace(c)) {
                c = U' ';
            }
            double width = 0;
            if (const int code = winAnsiCode(c); code >= 0) {
                width = standardWidth(bold, code);
                Run& run = append(Run::Kind::Standard, bold ? m_bold : m_regular, -1, width);
                run.text.append(static_cast<char>(code));
                advance += width;
                ++drawn;
                // Printable ASCII, by far the most common text, is taken in one stretch.
                qsizetype end = i;
                double stretch = 0;
                while (end < text.size() && advance + stretch < room &&
                       drawn < maxCharactersPerLine) {
                    const char16_t u = text.at(end).unicode();
                    if (u < 0x20 || u >= 0x7F) {
                        break;
                    }
                    stretch += standardWidth(bold, u);
                    ++drawn;
                    ++end;
                }
                const qsizetype start = run.text.size();
                run.text.resize(start + (end - i));
                char* out = run.text.data() + start;
                for (; i < end; ++i) {
                    *out++ = static_cast<char>(text.at(i).unicode());
                }
                run.width += stretch;
                advance += stretch;
                continue;
            } else if (invisible(c)) {
                continue;
            } else if (const auto [fallback, font] = unicodeFontFor(c); font) {
                width = HPDF_Font_GetUnicodeWidth(font, static_cast<HPDF_UNICODE>(c));
                append(Run::Kind::Unicode, font, fallback, width)
                    .text.append(QStringView(QChar::fromUcs4(c)).toUtf8());
            } else {
                const Glyph& replacement = replacementGlyph();
                width = replacement.width;
                Run& run = append(Run::Kind::Replacement, replacement.font, -1, width);
                run.text.append(replacement.code);
                // A lone surrogate is no character; the text layer gets U+FFFD for it.
                const bool valid = !QChar::isSurrogate(c);
                run.actualText.append(valid ? QStringView(QChar::fromUcs4(c))
                                            : QStringView(u"\uFFFD"));
            }
            advance += width;
            ++drawn;
        }
        if (m_runs.empty()) {
            append(Run::Kind::Standard, bold ? m_bold : m_regular, -1, 0);
        }
    }

    // The advance of a WinAnsi code in Helvetica or Helvetica-Bold, asked of libharu once.
    HPDF_INT standardWidth(bool bold, int code)
    {
        HPDF_INT& width = m_standardWidths[bold][code];
        if (width < 0) {
            const auto byte = static_cast<HPDF_BYTE>(code);
            width = static_cast<HPDF_INT>(
                HPDF_Font_TextWidth(bold ? m_bold : m_regular, &byte, 1).width);
        }
        return width;
    }

    Run& append(Run::Kind kind, HPDF_Font font, qsizetype fallback, double width)
    {
        if (m_runs.empty() || m_runs.back().kind != kind || m_runs.back().font != font) {
            m_runs.push_back(Run{kind, font, fallback, {}, {}, 0});
        }
        m_runs.back().width += width;
        return m_runs.back();
    }

    const FallbackFonts& fallbackFonts()
    {
        if (!m_fallbackFonts) {
            m_ownFallbackFonts = std::make_unique<FallbackFonts>();
            m_fallbackFonts = m_ownFallbackFonts.get();
        }
        return *m_fallbackFonts;
    }

    // The embedded font to draw `c` with: the font of the run before when `c` is punctuation,
    // a symbol or a mark it covers, so that these stay in the face of the text around them;
    // else the first fallback font that covers it. libharu addresses the glyphs of its
    // Unicode fonts by 16-bit codes, so a character beyond the Basic Multilingual Plane has none.
    std::pair<qsizetype, HPDF_Font> unicodeFontFor(char32_t c)
    {
        if (c > 0xFFFF || QChar::isSurrogate(c)) {
            return {-1, nullptr};
        }
        const FallbackFonts& fonts = fallbackFonts();
        if (!m_runs.empty() && m_runs.back().kind == Run::Kind::Unicode &&
            !QChar::isLetterOrNumber(c) && fonts.covers(m_runs.back().fallback, c)) {
            return {m_runs.back().fallback, m_runs.back().font};
        }
        for (qsizetype i = fonts.firstCovering(c); i >= 0; i = fonts.firstCovering(c, i + 1)) {
            if (HPDF_Font font = loadedFont(i)) {
                return {i, font};
            }
        }
        return {-1, nullptr};
    }

    // What stands in for a character no font can draw: U+FFFD where a font has it, else a
    // question mark.
    const Glyph& replacementGlyph()
    {
        if (!m_replacement) {
            constexpr char32_t replacementCharacter = 0xFFFD;
            const FallbackFonts& fonts = fallbackFonts();
            for (qsizetype i = fonts.firstCovering(replacementCharacter); i >= 0 && !m_replacement;
                 i = fonts.firstCovering(replacementCharacter, i + 1)) {
                if (HPDF_Font font = loadedFont(i)) {
                    m_replacement = Glyph{font, QByteArrayLiteral("\xEF\xBF\xBD"),
                                          HPDF_Font_GetUnicodeWidth(font, replacementCharacter)};
                }
            }
            if (!m_replacement) {
                m_replacement = Glyph{m_regular, QByteArrayLiteral("?"), standardWidth(false, '?')};
            }
        }
        return *m_replacement;
    }

    // The fallback font at `index`, embedded with UTF-8 input so that its text stays
    // searchable, loaded once per document; null when libharu cannot embed it, for example
    // a font whose licence forbids embedding. Such a failure is forgotten, so that the next
    // font can serve instead; only running out of memory stands.
    HPDF_Font loadedFont(qsizetype index)
    {
        if (m_loadedFonts.size() <= index) {
            m_loadedFonts.resize(m_fallbackFonts->size());
        }
        if (m_loadedFonts[index]) {
            return *m_loadedFonts[index];
        }
        if (!m_utfEncodings) {
            HPDF_UseUTFEncodings(m_pdf.get());
            m_utfEncodings = true;
        }
        const bool clean = m_failure.status == HPDF_OK;
        const FallbackFonts::Face& face = m_fallbackFonts->face(index);
        const QByteArray file = QFile::encodeName(face.file);
        const char* name =
            face.file.endsWith(QLatin1String(".ttc"), Qt::CaseInsensitive)
                ? HPDF_LoadTTFontFromFile2(m_pdf.get(), file.constData(),
                                           static_cast<HPDF_UINT>(face.index), HPDF_TRUE)
                : HPDF_LoadTTFontFromFile(m_pdf.get(), file.constData(), HPDF_TRUE);
        HPDF_Font font = name ? HPDF_GetFont(m_pdf.get(), name, "UTF-8") : nullptr;
        if (font && replaceToUnicodeMap(m_pdf.get(), font) != HPDF_OK) {
            font = nullptr;
        }
        if (!font && clean && m_failure.status != HPDF_FAILD_TO_ALLOC_MEM) {
            HPDF_ResetError(m_pdf.get());
            m_failure = {};
        }
        m_loadedFonts[index] = font;
        return font;
    }

    void writeContent(const QByteArray& operators)
    {
        if (!m_page) {
            return;
        }
        const HPDF_STATUS status =
            HPDF_Stream_Write(static_cast<HPDF_PageAttr>(m_page->attr)->stream,
                              reinterpret_cast<const HPDF_BYTE*>(operators.constData()),
                              static_cast<HPDF_UINT>(operators.size()));
        if (status != HPDF_OK && m_failure.status == HPDF_OK) {
            m_failure = {status, 0};
        }
    }

    static QByteArray utf16Hex(const QString& text)
    {
        QByteArray hex;
        hex.reserve(text.size() * 4);
        for (const QChar c : text) {
            hex.append(QByteArray::number(c.unicode(), 16).rightJustified(4, '0').toUpper());
        }
        return hex;
    }

    HaruFailure m_failure;
    std::unique_ptr<std::remove_pointer_t<HPDF_Doc>, decltype(&HPDF_Free)> m_pdf;
    HPDF_Page m_page = nullptr;
    HPDF_Font m_bold = nullptr;
    HPDF_Font m_regular = nullptr;
    HPDF_INT m_standardWidths[2][256]; // -1 until measured
    const FallbackFonts* m_fallbackFonts = nullptr;
    std::unique_ptr<FallbackFonts> m_ownFallbackFonts;
    QList<std::optional<HPDF_Font>> m_loadedFonts;
    std::optional<Glyph> m_replacement;
    bool m_utfEncodings = false;
    std::vector<Run> m_runs;
};

} // namespace

std::expected<QByteArray, FileError> renderPdfReport(const QString& title, const QStringList& lines,
                                                     const FallbackFonts* fonts)
{
    ReportWriter writer(fonts);
    if (!writer.created()) {
        return std::unexpected(pdfError(failureReason({HPDF_FAILD_TO_ALLOC_MEM, 0})));
    }
    writer.beginPage();
    writer.drawText(title, leftMargin, titleBaseline, true, titleSize);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const int onPage = static_cast<int>(i % linesPerPage);
        if (i > 0 && onPage == 0) {
            writer.beginPage();
        }
        writer.drawText(lines.at(i), leftMargin, firstLineBaseline - lineStep * onPage, false,
                        lineSize);
    }
    std::optional<QByteArray> bytes = writer.bytes();
    if (!bytes) {
        return std::unexpected(pdfError(failureReason(writer.failure())));
    }
    return std::move(*bytes);
}

} // namespace glimmox
