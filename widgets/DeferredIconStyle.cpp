/*
 * Puts off making three standard icons until they are drawn or measured. For these, standardIcon
 * returns an icon whose engine holds a function that asks the base style for the real one; the
 * engine runs it on first use, keeps the result and forwards to it. Other icons come from
 * QProxyStyle at once.
 */
#include "widgets/DeferredIconStyle.h"

#include <functional>
#include <optional>
#include <QIconEngine>
#include <QPainter>
#include <QPointer>
#include <QStyleOption>
#include <QWidget>
#include <utility>

namespace glimmox {

namespace {

// An icon made by `make` the first time it is drawn or measured.
class DeferredIconEngine : public QIconEngine
{
public:
    explicit DeferredIconEngine(std::function<QIcon()> make)
        : m_make(std::move(make))
    {
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return icon().pixmap(size, mode, state);
    }
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state,
                         qreal scale) override
    {
        return icon().pixmap(size, scale, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return icon().actualSize(size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        return icon().availableSizes(mode, state);
    }
    QString key() const override { return QStringLiteral("DeferredIconEngine"); }
    // The copy takes along an icon already made; otherwise it makes its own when first used.
    QIconEngine* clone() const override { return new DeferredIconEngine(*this); }

private:
    // The optional records that m_make has run, so even a null icon is kept and not requested
    // again.
    const QIcon& icon()
    {
        if (!m_icon) {
            m_icon = m_make();
        }
        return *m_icon;
    }

    std::function<QIcon()> m_make;
    std::optional<QIcon> m_icon;
};

} // namespace

DeferredIconStyle::DeferredIconStyle()
    : QProxyStyle(nullptr)
{
}

QIcon DeferredIconStyle::standardIcon(StandardPixmap standardIcon, const QStyleOption* option,
                                      const QWidget* widget) const
{
    switch (standardIcon) {
    case SP_LineEditClearButton:
    case SP_ToolBarHorizontalExtensionButton:
    case SP_ToolBarVerticalExtensionButton:
        break;
    default:
        return QProxyStyle::standardIcon(standardIcon, option, widget);
    }
    // What the platform's style is asked later is what it would have been asked now.
    std::optional<QStyleOption> asked;
    // The caller's option may be gone by the time the icon is drawn, so a copy is kept; a null
    // option stays null.
    if (option) {
        asked = *option;
    }
    // The engine calls back into this style, which must therefore outlive the first use of the
    // icon. The widget may go earlier: its QPointer then yields null, and the base style is asked
    // without a widget.
    return QIcon(new DeferredIconEngine([this, standardIcon, asked,
                                         widget = QPointer<const QWidget>(widget)] {
        return baseStyle()->standardIcon(standardIcon, asked ? &*asked : nullptr, widget.data());
    }));
}

} // namespace glimmox
