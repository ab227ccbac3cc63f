/*
 * Finds fonts that can stand in for a character, from an ordered candidate list that each
 * constructor builds through Fontconfig, either from the system configuration or from the given
 * folders alone. Building drops fonts that cannot be embedded. The queries then work by position
 * in that list, where a lower index is a closer match.
 */
#include "store/FontCoverage.h"

#include <fontconfig/fontconfig.h>
#include <QFile>
#include <QFileInfo>

namespace glimmox {

struct FallbackFonts::Candidate
{
    Face face;
    // Shared so that copies of the candidate list, which QList makes freely, stay cheap.
    std::shared_ptr<FcCharSet> charset;
};

namespace {

// libharu embeds fonts with TrueType outlines only: no CFF-flavoured OpenType, no bitmaps.
bool embeddable(FcPattern* font)
{
    FcChar8* format = nullptr;
    if (FcPatternGetString(font, FC_FONTFORMAT, 0, &format) != FcResultMatch ||
        qstrcmp(reinterpret_cast<const char*>(format), "TrueType") != 0) {
        return false;
    }
    FcBool scalable = FcFalse;
    if (FcPatternGetBool(font, FC_SCALABLE, 0, &scalable) != FcResultMatch || !scalable) {
        return false;
    }
    // Unlike the two checks above, a missing property passes here: only a font marked variable is
    // turned down.
    FcBool variable = FcFalse;
    if (FcPatternGetBool(font, FC_VARIABLE, 0, &variable) == FcResultMatch && variable) {
        return false;
    }
    return true;
}

// The fonts of `owner` (null: the system configuration) in order of closeness to DejaVu Sans.
// Each character set holds on to the configuration, whose caches may own its memory.
template <typename Candidate>
QList<Candidate> sortedCandidates(const std::shared_ptr<FcConfig>& owner)
{
    FcConfig* const config = owner.get();
    QList<Candidate> candidates;
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>("DejaVu Sans"));
    FcPatternAddInteger(pattern, FC_WEIGHT, FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, FC_SLANT_ROMAN);
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    // Fontconfig expects both substitutions to have completed the pattern before fonts are sorted
    // against it.
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    // The FcFalse turns trimming off, so fonts that add no new characters stay in the list.
    FcFontSet* fonts = FcFontSort(config, pattern, FcFalse, nullptr, &result);
    FcPatternDestroy(pattern);
    if (!fonts) {
        return candidates;
    }
    for (int i = 0; i < fonts->nfont; ++i) {
        FcPattern* font = fonts->fonts[i];
        FcChar8* file = nullptr;
        FcCharSet* charset = nullptr;
        int index = 0;
        if (!embeddable(font) || FcPatternGetString(font, FC_FILE, 0, &file) != FcResultMatch ||
            FcPatternGetCharSet(font, FC_CHARSET, 0, &charset) != FcResultMatch) {
            continue;
        }
        FcPatternGetInteger(font, FC_INDEX, 0, &index);
        const QString path = QString::fromUtf8(reinterpret_cast<const char*>(file));
        if (!QFileInfo(path).isFile()) {
            continue;
        }
        // FcCharSetCopy only adds a reference, which the deleter drops; the captured owner is
        // released after that, so a configuration made for folders outlives each set taken from
        // it.
        candidates.append(
            Candidate{{path, index},
                      std::shared_ptr<FcCharSet>(FcCharSetCopy(charset), [owner](FcCharSet* copy) {
                          FcCharSetDestroy(copy);
                      })});
    }
    // Frees the patterns that own the file strings; the candidates already hold their own path and
    // character set reference.
    FcFontSetDestroy(fonts);
    return candidates;
}

} // namespace

FallbackFonts::FallbackFonts()
    : m_candidates(sortedCandidates<Candidate>(nullptr))
{
}

FallbackFonts::FallbackFonts(const QStringList& folders)
{
    // The configuration knows nothing but these folders: no system fonts, no substitution
    // rules, no cache files.
    FcConfig* const created = FcConfigCreate();
    if (!created) {
        return;
    }
    const std::shared_ptr<FcConfig> config(created, FcConfigDestroy);
    for (const QString& folder : folders) {
        FcConfigAppFontAddDir(
            config.get(), reinterpret_cast<const FcChar8*>(QFile::encodeName(folder).constData()));
    }
    m_candidates = sortedCandidates<Candidate>(config);
}

// Defined where Candidate is complete, which destroying the list requires.
FallbackFonts::~FallbackFonts() = default;

qsizetype FallbackFonts::size() const
{
    return m_candidates.size();
}

// The index must be from 0 to size() - 1; the reference points into the list this object holds.
const FallbackFonts::Face& FallbackFonts::face(qsizetype index) const
{
    return m_candidates.at(index).face;
}

bool FallbackFonts::covers(qsizetype index, char32_t codePoint) const
{
    return FcCharSetHasChar(m_candidates.at(index).charset.get(), codePoint);
}

// Gives the closest font at or after `from` that has the character, or -1. After a hit at 2,
// passing 3 looks for the next one; a start at size() or beyond gives -1.
qsizetype FallbackFonts::firstCovering(char32_t codePoint, qsizetype from) const
{
    for (qsizetype i = from; i < m_candidates.size(); ++i) {
        if (FcCharSetHasChar(m_candidates.at(i).charset.get(), codePoint)) {
            return i;
        }
    }
    return -1;
}

} // namespace glimmox
