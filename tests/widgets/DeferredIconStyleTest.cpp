// Both programs' style draws the standard icons it defers exactly as the platform's style
// does, for each size and state, and passes every other icon through unchanged.
#include "widgets/DeferredIconStyle.h"

#include <gtest/gtest.h>
#include <memory>
#include <QIcon>
#include <QImage>
#include <QLineEdit>
#include <QStyleFactory>

namespace glimmox::testing {
namespace {

QImage picture(const QIcon& icon, int size, QIcon::Mode mode)
{
    return icon.pixmap(QSize(size, size), mode).toImage().convertToFormat(QImage::Format_ARGB32);
}

TEST(DeferredIconStyleTest, DrawsEachStandardIconAsThePlatformStyle)
{
    const std::unique_ptr<QStyle> platform(QStyleFactory::create(QStringLiteral("Fusion")));
    DeferredIconStyle deferred;
    ASSERT_EQ(deferred.baseStyle()->name(), platform->name());
    const QLineEdit field;
    const struct
    {
        QStyle::StandardPixmap icon;
        const QWidget* widget;
    } cases[] = {
        {QStyle::SP_LineEditClearButton, &field},
        {QStyle::SP_LineEditClearButton, nullptr},
        {QStyle::SP_ToolBarHorizontalExtensionButton, nullptr},
        {QStyle::SP_ToolBarVerticalExtensionButton, nullptr},
        // Not deferred: passed through.
        {QStyle::SP_DialogOkButton, nullptr},
        {QStyle::SP_ArrowBack, nullptr},
    };
    for (const auto& c : cases) {
        const QIcon expected = platform->standardIcon(c.icon, nullptr, c.widget);
        const QIcon drawn = deferred.standardIcon(c.icon, nullptr, c.widget);
        ASSERT_FALSE(drawn.isNull()) << c.icon;
        EXPECT_EQ(drawn.availableSizes(), expected.availableSizes()) << c.icon;
        for (const int size : {16, 24, 32}) {
            for (const QIcon::Mode mode : {QIcon::Normal, QIcon::Disabled, QIcon::Active}) {
                const QImage want = picture(expected, size, mode);
                ASSERT_FALSE(want.isNull()) << c.icon;
                EXPECT_EQ(picture(drawn, size, mode), want)
                    << c.icon << " at " << size << " mode " << mode;
            }
        }
        // A copy draws as the original, made or not.
        const QIcon copy = deferred.standardIcon(c.icon, nullptr, c.widget);
        const QIcon copied = copy;
        EXPECT_EQ(picture(copied, 16, QIcon::Normal), picture(expected, 16, QIcon::Normal))
            << c.icon;
    }
}

} // namespace
} // namespace glimmox::testing
