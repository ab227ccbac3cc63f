#pragma once

#include "model/Money.h"

#include <QFont>
#include <QString>
#include <QWidget>

class QLabel;
class QProgressBar;
class QPushButton;
class QTableView;

namespace glimmox {

// Font roles of the tabs, scaled from the application font: headline (bold body), caption,
// caption 2 and title 2.
namespace tabfonts {
QFont headline(const QFont& base);
QFont caption(const QFont& base);
QFont caption2(const QFont& base);
QFont title2(const QFont& base);
} // namespace tabfonts

// The "default padding" of the layouts of the tabs, in pixels.
inline constexpr int tabPadding = 16;

// Sets up a read-only table of yearly figures as the tabs show them: columns sharing the width,
// rows as tall as their text told apart by alternating shades instead of a full grid, whole
// rows selected, and `accessibleName` for screen readers.
void setUpYearlyTable(QTableView* table, const QString& accessibleName);

// What a tab shows while its numbers are being computed: an enlarged busy indicator above a
// headline and a caption, centred in all the space it is given.
class TabProgressPage : public QWidget
{
    Q_OBJECT

public:
    TabProgressPage(const QString& headline, const QString& caption, QWidget* parent = nullptr);

    QString headline() const;
    QString caption() const;

private:
    QProgressBar* m_indicator;
    QLabel* m_headline;
    QLabel* m_caption;
};

// What a tab shows when its computation failed: a warning symbol, a title, the message and a
// "Retry Calculation" button, centred in all the space it is given.
class TabErrorPage : public QWidget
{
    Q_OBJECT

public:
    explicit TabErrorPage(const QString& title, QWidget* parent = nullptr);

    void setMessage(const QString& message);
    QString title() const;
    QString message() const;
    QPushButton* retryButton() const { return m_retry; }

protected:
    void showEvent(QShowEvent* event) override;

signals:
    void retryRequested();

private:
    QLabel* m_title;
    QLabel* m_message;
    QPushButton* m_retry;
    QLabel* m_symbol;
};

} // namespace glimmox
