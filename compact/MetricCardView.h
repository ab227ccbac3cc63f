#pragma once

#include <QColor>
#include <QFrame>
#include <QString>

class QLabel;
class QToolButton;

namespace glimmox::compact {

// One metric of the Analysis tab: its symbol and a "?" help button, the title and the value
// in the metric's colour, on a rounded card whose tooltip explains the metric.
class MetricCardView : public QFrame
{
    Q_OBJECT

public:
    MetricCardView(const QString& title, const QString& value, const QColor& color,
                   const QString& icon, QWidget* parent = nullptr);

    // The help text of the metric with exactly this title; a general line for any other.
    static QString getHelpText(const QString& title);

    const QString& title() const { return m_title; }
    const QString& value() const { return m_value; }
    const QColor& color() const { return m_color; }
    const QString& icon() const { return m_icon; }

    void setValue(const QString& value, const QColor& color);

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void applyColor();

    QString m_title;
    QString m_value;
    QColor m_color;
    QString m_icon;
    QLabel* m_iconLabel;
    QLabel* m_titleLabel;
    QLabel* m_valueLabel;
    QToolButton* m_helpButton;
};

} // namespace glimmox::compact
