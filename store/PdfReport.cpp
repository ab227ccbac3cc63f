#include "PdfReport.h"

#include "FontCoverage.h"

#include <hpdf.h>
#include <hpdf_doc.h>
#include <hpdf_objects.h>

#include <QHash>

#include <memory>
#include <optional>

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
// Baselines 700, 680, ..., 0: the 36th line sits on the lower edge of the page.
constexpr int linesPerPage = 36;

// WinAnsi (code page 1252) at 0x80..0x9F; 0 marks the five unused codes.
constexpr char16_t winAnsiHighCodes[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

bool isControl(char32_t c)
{
    return c < 0x20 || (c >= 0x7F && c < 0xA0);
}

// Control characters such as a line feed in a name have no glyph and would end the line
// visually in other readers; each is drawn as a space.
QString printable(const QString& text)
{
    QString result = text;
    for (QChar& c : result) {
        if (isControl(c.unicode())) {
            c = QLatin1Char(' ');
        }
    }
    return result;
}

// The line in the standard fonts' encoding, or absent when a character has no code there.
// Expects `printable` text: the zeros in the table never match.
std::optional<QByteArray> winAnsiBytes(const QString& text)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
            bytes.append(static_cast<char>(u));
            continue;
        }
        const char16_t* const end = std::end(winAnsiHighCodes);
        const char16_t* found = std::find(std::begin(winAnsiHighCodes), end, u);
        if (found == end) {
            return std::nullopt;
        }
        bytes.append(static_cast<char>(0x80 + (found - std::begin(winAnsiHighCodes))));
    }
    return bytes;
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
            const QByteArray high = QByteArray::number(highBytes.at(i), 16).rightJustified(2, '0').toUpper();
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
    if (const HPDF_STATUS written = HPDF_Stream_Write(stream->stream, reinterpret_cast<const HPDF_BYTE*>(map.constData()),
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
    return {QStringLiteral("ExportError"), 2, QStringLiteral("Could not create the PDF: ") + reason};
}

FileError pdfError(const HaruFailure& failure)
{
    return pdfError(QStringLiteral("PDF library error 0x%1 (detail %2)")
                        .arg(static_cast<unsigned>(failure.status), 4, 16, QLatin1Char('0'))
                        .arg(failure.detail));
}

// One report being drawn: the document, the current page and the fonts loaded into it.
class ReportWriter
{
public:
    ReportWriter()
        : m_pdf(HPDF_New(recordFailure, &m_failure), HPDF_Free)
    {
        if (!m_pdf) {
            return;
        }
        HPDF_SetCompressionMode(m_pdf.get(), HPDF_COMP_ALL);
        m_bold = HPDF_GetFont(m_pdf.get(), "Helvetica-Bold", "WinAnsiEncoding");
        m_regular = HPDF_GetFont(m_pdf.get(), "Helvetica", "WinAnsiEncoding");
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

    void drawText(const QString& text, HPDF_REAL x, HPDF_REAL y, bool bold, HPDF_REAL size)
    {
        const QString shown = printable(text);
        if (const std::optional<QByteArray> bytes = winAnsiBytes(shown)) {
            HPDF_Page_SetFontAndSize(m_page, bold ? m_bold : m_regular, size);
            HPDF_Page_TextOut(m_page, x, y, bytes->constData());
            return;
        }
        HPDF_Font font = unicodeFontFor(shown);
        if (!font) {
            // Nothing installed can draw it; the standard font keeps the line's place.
            HPDF_Page_SetFontAndSize(m_page, m_regular, size);
            HPDF_Page_TextOut(m_page, x, y, shown.toLatin1().constData());
            return;
        }
        HPDF_Page_SetFontAndSize(m_page, font, size);
        HPDF_Page_TextOut(m_page, x, y, shown.toUtf8().constData());
    }

    std::optional<QByteArray> bytes()
    {
        endPage();
        if (m_failure.status != HPDF_OK || HPDF_SaveToStream(m_pdf.get()) != HPDF_OK) {
            return std::nullopt;
        }
        QByteArray out(static_cast<qsizetype>(HPDF_GetStreamSize(m_pdf.get())), Qt::Uninitialized);
        HPDF_UINT32 size = static_cast<HPDF_UINT32>(out.size());
        if (HPDF_ReadFromStream(m_pdf.get(), reinterpret_cast<HPDF_BYTE*>(out.data()), &size) != HPDF_OK
            && m_failure.status != HPDF_STREAM_EOF) {
            return std::nullopt;
        }
        out.truncate(size);
        return out;
    }

private:
    // An embedded TrueType font covering the text, with UTF-8 input so the text stays
    // searchable; each font file is embedded once per document.
    HPDF_Font unicodeFontFor(const QString& text)
    {
        if (!m_fallbackFonts) {
            m_fallbackFonts = std::make_unique<FallbackFonts>();
            HPDF_UseUTFEncodings(m_pdf.get());
        }
        const std::optional<FallbackFonts::Face> face = m_fallbackFonts->faceFor(text);
        if (!face) {
            return nullptr;
        }
        const QString key = face->file + QLatin1Char('#') + QString::number(face->index);
        if (const auto loaded = m_unicodeFonts.constFind(key); loaded != m_unicodeFonts.cend()) {
            return *loaded;
        }
        const QByteArray file = face->file.toLocal8Bit();
        const char* name = face->file.endsWith(QLatin1String(".ttc"), Qt::CaseInsensitive)
                               ? HPDF_LoadTTFontFromFile2(m_pdf.get(), file.constData(),
                                                          static_cast<HPDF_UINT>(face->index), HPDF_TRUE)
                               : HPDF_LoadTTFontFromFile(m_pdf.get(), file.constData(), HPDF_TRUE);
        HPDF_Font font = name ? HPDF_GetFont(m_pdf.get(), name, "UTF-8") : nullptr;
        if (font && replaceToUnicodeMap(m_pdf.get(), font) != HPDF_OK) {
            font = nullptr;
        }
        m_unicodeFonts.insert(key, font);
        return font;
    }

    HaruFailure m_failure;
    std::unique_ptr<std::remove_pointer_t<HPDF_Doc>, decltype(&HPDF_Free)> m_pdf;
    HPDF_Page m_page = nullptr;
    HPDF_Font m_bold = nullptr;
    HPDF_Font m_regular = nullptr;
    std::unique_ptr<FallbackFonts> m_fallbackFonts;
    QHash<QString, HPDF_Font> m_unicodeFonts;
};

} // namespace

std::expected<QByteArray, FileError> renderPdfReport(const QString& title, const QStringList& lines)
{
    ReportWriter writer;
    if (!writer.created()) {
        return std::unexpected(pdfError(QStringLiteral("out of memory")));
    }
    writer.beginPage();
    writer.drawText(title, leftMargin, titleBaseline, true, titleSize);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const int onPage = static_cast<int>(i % linesPerPage);
        if (i > 0 && onPage == 0) {
            writer.beginPage();
        }
        writer.drawText(lines.at(i), leftMargin, firstLineBaseline - lineStep * onPage, false, lineSize);
    }
    std::optional<QByteArray> bytes = writer.bytes();
    if (!bytes) {
        return std::unexpected(pdfError(writer.failure()));
    }
    return std::move(*bytes);
}

} // namespace glimmox
