/*
 * Builds a window-modal form for the sponsor's name, logo and disclaimer, filled from the saved
 * SponsorSettings. The name and the disclaimer live in their fields until they are read; the logo
 * has no field, so m_logoPath holds the choice, and showLogo changes it together with the preview,
 * the status line and the clear button. A newly chosen logo has to pass readReportLogo before it
 * is taken. Nothing is written until accept, which saves what settings() gathers.
 */
#include "app/PreferencesDialog.h"

#include "report/DealReport.h"
#include "store/DealFileManager.h"
#include "store/FileChooser.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace glimmox {

PreferencesDialog::PreferencesDialog(QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(tr("Preferences"));
    setObjectName(QStringLiteral("PreferencesDialog"));
    setWindowModality(Qt::WindowModal);
    const SponsorSettings kept = SponsorSettings::load();

    auto* heading = new QLabel(tr("The investor report is presented by:"), this);

    m_sponsorName = new QLineEdit(kept.sponsorName, this);
    m_sponsorName->setAccessibleName(tr("Sponsor Name"));
    m_sponsorName->setPlaceholderText(tr("No sponsor"));

    m_logoPreview = new QLabel(this);
    m_logoPreview->setFixedSize(previewSize);
    m_logoPreview->setAlignment(Qt::AlignCenter);
    m_logoPreview->setFrameShape(QFrame::StyledPanel);
    m_logoPreview->setAccessibleName(tr("Logo Preview"));
    m_logoStatus = new QLabel(this);
    m_logoStatus->setWordWrap(true);
    // The label shows file paths and error texts, so a name such as "<b>.png" must appear as it is
    // and not be read as markup.
    m_logoStatus->setTextFormat(Qt::PlainText);
    m_chooseLogo = new QPushButton(tr("Choose Logo..."), this);
    m_chooseLogo->setAccessibleName(m_chooseLogo->text());
    m_clearLogo = new QPushButton(tr("Clear Logo"), this);
    m_clearLogo->setAccessibleName(m_clearLogo->text());
    // Return anywhere but in the disclaimer means OK, whichever button was pressed last.
    m_chooseLogo->setAutoDefault(false);
    m_clearLogo->setAutoDefault(false);
    connect(m_chooseLogo, &QPushButton::clicked, this, &PreferencesDialog::chooseLogo);
    connect(m_clearLogo, &QPushButton::clicked, this, &PreferencesDialog::clearLogo);
    auto* logoButtons = new QVBoxLayout;
    logoButtons->addWidget(m_chooseLogo);
    logoButtons->addWidget(m_clearLogo);
    logoButtons->addStretch(1);
    auto* logoRow = new QHBoxLayout;
    logoRow->addWidget(m_logoPreview);
    logoRow->addLayout(logoButtons);
    logoRow->addStretch(1);
    auto* logoColumn = new QVBoxLayout;
    logoColumn->addLayout(logoRow);
    logoColumn->addWidget(m_logoStatus);

    m_disclaimer = new QPlainTextEdit(kept.disclaimer, this);
    m_disclaimer->setAccessibleName(tr("Disclaimer"));
    // Tab leaves the text for the next control instead of typing a tab, so the form can be walked
    // through by keyboard.
    m_disclaimer->setTabChangesFocus(true);
    m_disclaimer->setMinimumHeight(110);
    m_defaultDisclaimer = new QPushButton(tr("Use Default Disclaimer"), this);
    m_defaultDisclaimer->setAccessibleName(m_defaultDisclaimer->text());
    m_defaultDisclaimer->setAutoDefault(false);
    connect(m_defaultDisclaimer, &QPushButton::clicked, this,
            [this] { m_disclaimer->setPlainText(SponsorSettings::defaultDisclaimer()); });
    auto* disclaimerColumn = new QVBoxLayout;
    disclaimerColumn->addWidget(m_disclaimer);
    disclaimerColumn->addWidget(m_defaultDisclaimer, 0, Qt::AlignLeft);

    auto* form = new QFormLayout;
    form->addRow(tr("Sponsor Name"), m_sponsorName);
    form->addRow(tr("Logo"), logoColumn);
    form->addRow(tr("Disclaimer"), disclaimerColumn);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &PreferencesDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &PreferencesDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addLayout(form);
    layout->addWidget(buttons);
    resize(520, sizeHint().height());

    if (kept.logoPath.isEmpty()) {
        showLogo({}, {});
    } else if (const auto logo = readReportLogo(kept.logoPath)) {
        showLogo(kept.logoPath, *logo);
    } else {
        // The kept file moved or changed: it stays chosen, and the report will say so.
        showLogo(kept.logoPath, {});
        // Has to follow showLogo, which puts the path into the status line and would overwrite the
        // reason.
        m_logoStatus->setText(logo.error());
    }
}

SponsorSettings PreferencesDialog::settings() const
{
    // The values are matched to the members of SponsorSettings by position, so a change of order
    // on either side would swap texts without a compile error. Trimming makes a name or disclaimer
    // of blanks alone an empty one; the path is passed on untouched.
    return {m_sponsorName->text().trimmed(), m_logoPath, m_disclaimer->toPlainText().trimmed()};
}

void PreferencesDialog::chooseLogo()
{
    const std::optional<QString> chosen =
        DealFileManager::shared().fileChooser().chooseOpenLocation(tr("Choose Logo"),
                                                                   tr("Logo images (*.png *.svg)"));
    if (!chosen) {
        return;
    }
    // The file is read before anything changes, so a refusal replaces only the status text;
    // m_logoPath and the preview stay with the earlier logo.
    const auto logo = readReportLogo(*chosen);
    if (!logo) {
        m_logoStatus->setText(tr("The logo was not changed: %1").arg(logo.error()));
        return;
    }
    showLogo(*chosen, *logo);
}

void PreferencesDialog::clearLogo()
{
    showLogo({}, {});
}

// Called in three ways: both empty for no logo, path and bytes for a usable one, and a path
// without bytes for a kept logo that cannot be read, which has no picture but can still be
// cleared.
void PreferencesDialog::showLogo(const QString& path, const QByteArray& bytes)
{
    m_logoPath = path;
    // The image gets 160 - 8 by 48 - 8, so 152 by 40 pixels, which leaves a margin of 4 on each
    // side inside the frame.
    m_logoPreview->setPixmap(
        bytes.isEmpty() ? QPixmap()
                        : QPixmap::fromImage(reportLogoImage(bytes, previewSize - QSize(8, 8))));
    m_logoPreview->setText(path.isEmpty() ? tr("No logo") : QString());
    m_logoStatus->setText(path.isEmpty() ? QString() : QDir::toNativeSeparators(path));
    m_clearLogo->setEnabled(!path.isEmpty());
}

void PreferencesDialog::accept()
{
    // Saved before the base class closes the dialog and emits accepted, so whoever reacts to that
    // signal can already load the new settings.
    settings().save();
    QDialog::accept();
}

} // namespace glimmox
