/*
 * Keeps the sponsor's name, logo path and disclaimer in the application's default QSettings, so
 * the organization and application names must be set before loading or saving. Loading falls back
 * key by key, while saving writes all three, so a default disclaimer once saved is from then on
 * ordinary kept text.
 */
#include "app/SponsorSettings.h"

#include <QSettings>

namespace glimmox {

namespace {

constexpr QLatin1StringView nameKey("Report/SponsorName");
constexpr QLatin1StringView logoKey("Report/Logo");
constexpr QLatin1StringView disclaimerKey("Report/Disclaimer");

// The kept text of `key`, or `fallback` when the key is absent or holds no text.
QString keptText(const QSettings& settings, QLatin1StringView key, const QString& fallback)
{
    const QVariant kept = settings.value(key);
    // An absent key gives an invalid QVariant and so the fallback. An empty string still has type
    // QString, which is how a cleared disclaimer stays empty.
    return kept.typeId() == QMetaType::QString ? kept.toString() : fallback;
}

} // namespace

QString SponsorSettings::defaultDisclaimer()
{
    return QStringLiteral(
        "This report is for information only. It is not an offer to sell, nor a solicitation "
        "of an offer to buy, any security. Its projections rest on assumptions that may not "
        "hold, and actual results will differ. Past performance does not guarantee future "
        "results. Investors should make their own review with their own advisers.");
}

SponsorSettings SponsorSettings::load()
{
    const QSettings settings;
    SponsorSettings kept;
    kept.sponsorName = keptText(settings, nameKey, {});
    kept.logoPath = keptText(settings, logoKey, {});
    kept.disclaimer = keptText(settings, disclaimerKey, defaultDisclaimer());
    return kept;
}

void SponsorSettings::save() const
{
    QSettings settings;
    settings.setValue(nameKey, sponsorName);
    settings.setValue(logoKey, logoPath);
    settings.setValue(disclaimerKey, disclaimer);
}

} // namespace glimmox
