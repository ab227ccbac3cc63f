#pragma once

#include <QColor>
#include <QFrame>
#include <QString>

class QLabel;

namespace glimmox {

// One metric of the Analysis tab: a symbol, the metric's name and its formatted value, all
// in the accent colour of the metric's rule, on a rounded card.
class MetricCardView : public QFrame
{
    Q_OBJECT

public:
    MetricCardView(const QString& title, const QString& value, const QColor& color,
                   const QString& icon, QWidget* parent = nullptr);

    const QString& title() const { return m_title; }
    const QString& value() const { return m_value; }
    const QColor& color() const { return m_color; }
    const QString& icon() const { return m_icon; }

    // The labels a screen reader reads, title first.
    QLabel* titleLabel() const { return m_titleLabel; }
    QLabel* valueLabel() const { return m_valueLabel; }

    // A short mark in the card's top corner, and what it means: the card's tooltip and the
    // description a screen reader reads after the card's name. An empty mark removes both.
    void setNote(const QString& mark, const QString& explanation);
    QLabel* noteLabel() const { return m_noteLabel; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void applyColors();

    QString m_title;
    QString m_value;
    QColor m_color;
    QString m_icon;
    QLabel* m_symbolLabel;
    QLabel* m_titleLabel;
    QLabel* m_valueLabel;
    QLabel* m_noteLabel;
};

} // namespace glimmox
