// Run: name_bench (offscreen unless QT_QPA_PLATFORM says otherwise). The cost of showing a
// deal name in the detail header, from setting the text to a painted label, for names of
// growing length: the eliding label against the whole-text measuring it replaced (a QLabel
// sized by its text and an elision of the whole name on every paint).
#include "widgets/ElidingLabel.h"

#include <benchmark/benchmark.h>
#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QPixmap>

using namespace glimmox;

namespace {

QString nameOfLength(qsizetype length)
{
    return QStringLiteral("Main Street ").repeated(length / 12 + 1).left(length);
}

// What the label did before: its text measured for the size hint, the whole text elided.
class WholeTextLabel : public QLabel
{
public:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.drawText(contentsRect(), Qt::AlignLeft | Qt::AlignVCenter,
                         fontMetrics().elidedText(text(), Qt::ElideRight, contentsRect().width()));
    }
};

template <typename Label, typename SetText> void showName(benchmark::State& state, SetText setText)
{
    const QString name = nameOfLength(state.range(0));
    Label label;
    label.resize(800, 60);
    QPixmap canvas(label.size());
    for (auto _ : state) {
        setText(label, name);
        benchmark::DoNotOptimize(label.sizeHint());
        label.render(&canvas);
    }
}

void BM_ElidingLabel(benchmark::State& state)
{
    showName<ElidingLabel>(
        state, [](ElidingLabel& label, const QString& name) { label.setFullText(name); });
}

void BM_WholeTextLabelBaseline(benchmark::State& state)
{
    showName<WholeTextLabel>(state, [](WholeTextLabel& label, const QString& name) {
        label.setText(name);
        label.setToolTip(name);
    });
}

BENCHMARK(BM_ElidingLabel)->Arg(20)->Arg(1 << 20)->Arg(15 << 20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WholeTextLabelBaseline)
    ->Arg(20)
    ->Arg(1 << 20)
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
