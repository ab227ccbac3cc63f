// The spin box of 64-bit whole numbers: values past an int's range, the ends of its range
// when stepping and typing, and what it refuses to take.
#include "widgets/WholeNumberSpinBox.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <limits>
#include <QApplication>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

namespace glimmox {
namespace {

using namespace Qt::StringLiterals;

constexpr std::int64_t largest = std::numeric_limits<std::int64_t>::max();

TEST(WholeNumberSpinBox, HoldsAndStepsTheWholeRangeOfA64BitNumber)
{
    WholeNumberSpinBox box;
    box.setRange(0, largest);
    QSignalSpy changes(&box, &WholeNumberSpinBox::valueChanged);

    box.setValue(5'000'000'000);
    EXPECT_EQ(box.value(), 5'000'000'000);
    EXPECT_EQ(box.text(), u"5000000000"_s);
    box.stepBy(3);
    EXPECT_EQ(box.value(), 5'000'000'003);

    // Stepping stops at the ends, without overflowing.
    box.setValue(largest - 1);
    box.stepBy(10);
    EXPECT_EQ(box.value(), largest);
    box.setValue(1);
    box.stepBy(-10);
    EXPECT_EQ(box.value(), 0);
    // Set past the range, the value is the end; the same value again is no change.
    const auto seen = changes.count();
    box.setValue(-7);
    EXPECT_EQ(box.value(), 0);
    EXPECT_EQ(changes.count(), seen);
    EXPECT_EQ(changes.takeLast().at(0).value<std::int64_t>(), 0);
}

TEST(WholeNumberSpinBox, TypingTakesNumbersInTheRangeAndLeavingShowsTheValue)
{
    WholeNumberSpinBox box;
    box.setRange(0, largest);
    box.setValue(1);
    box.show();
    box.setFocus();
    QLineEdit* edit = box.findChild<QLineEdit*>();
    ASSERT_NE(edit, nullptr);
    const struct
    {
        const char* typed;
        std::int64_t value; // after typing it over the text
    } cases[] = {
        {"9223372036854775807", largest},
        {"42", 42},
        {"abc", 1}, // refused: the text stays the value's
        // The key that takes the number past the range is refused: the number before it stays.
        {"9223372036854775808", 922337203685477580},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        box.setValue(1);
        edit->selectAll();
        QTest::keyClicks(edit, QString::fromLatin1(c.typed));
        EXPECT_EQ(box.value(), c.value);
        QTest::keyClick(edit, Qt::Key_Return);
        EXPECT_EQ(box.text(), QString::number(c.value));
    }
}

} // namespace
} // namespace glimmox
