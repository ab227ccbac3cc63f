#include "app/MainWindow.h"

#include "app/ContentView.h"
#include "app/MenuCommands.h"
#include "app/UnsavedChangesQuestion.h"
#include "model/WindowPlacement.h"
#include "screens/SidebarView.h"
#include "store/DealStore.h"
#include "widgets/FirstFrame.h"
#include "widgets/Palette.h"
#include "widgets/Symbols.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileOpenEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QLayout>
#include <QMimeData>
#include <QScreen>
#include <QSettings>
#include <QThread>
#include <QToolBar>
#include <QWindow>

namespace glimmox {

namespace {

// The title with the place where Qt shows that the current file differs from its deal.
QString titleWithModifiedMark()
{
    return MainWindow::tr(MainWindow::windowTitleText) + QStringLiteral("[*]");
}

// The local files among dropped items.
QStringList droppedFiles(const QMimeData* data)
{
    QStringList files;
    if (!data || !data->hasUrls()) {
        return files;
    }
    for (const QUrl& url : data->urls()) {
        if (url.isLocalFile()) {
            files.append(url.toLocalFile());
        }
    }
    return files;
}

QString settingsKey(const char* name)
{
    return QLatin1StringView(MainWindow::frameAutosaveName) + QLatin1Char('/') +
           QLatin1StringView(name);
}

} // namespace

MainWindow::MainWindow(DealStore& dealStore, CommandHub& commandHub, QWidget* parent)
    : QMainWindow(parent)
    , m_dealStore(dealStore)
{
    // On a single CPU (the process's affinity mask, as under taskset) what the content starts
    // in the background could only come before the window's first frame, which shows none of
    // it yet: it waits for that frame. With more, it runs beside the painting.
    if (QThread::idealThreadCount() <= 1) {
        firstframe::holdUntilPainted(this);
    }
    setWindowTitle(titleWithModifiedMark());
    setAcceptDrops(true);
    connect(&m_dealStore.document(), &DealDocument::currentFileDiffersChanged, this,
            [this] { setWindowModified(m_dealStore.currentFileDiffers()); });

    m_content = new ContentView(dealStore, commandHub, this);
    setCentralWidget(m_content);

    m_toolBar = addToolBar(tr("Toolbar"));
    m_toolBar->setObjectName(QStringLiteral("MainToolbar"));
    m_toolBar->setMovable(false);
    m_toolBar->setFloatable(false);
    m_toolBar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    m_toolBar->addAction(m_content->newDealAction());

    // Qt windows have no subtitle: the title band shows the title, then the subtitle.
    m_title = new QLabel(tr(windowTitleText), m_toolBar);
    QFont titleFont = m_title->font();
    titleFont.setBold(true);
    m_title->setFont(titleFont);
    m_subtitle = new QLabel(tr(windowSubtitleText), m_toolBar);
    m_title->setContentsMargins(8, 0, 0, 0);
    m_subtitle->setContentsMargins(8, 0, 0, 0);
    m_toolBar->addWidget(m_title);
    m_toolBar->addWidget(m_subtitle);
    auto* spacer = new QWidget(m_toolBar);
    spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    m_toolBar->addWidget(spacer);
    m_toolBar->addAction(m_content->editAction());

    m_menuCommands = new MenuCommands(dealStore, commandHub, *this);
    m_menuCommands->setEditAction(m_content->editAction());
    m_menuCommands->setListDeleteAction(m_content->sidebar()->deleteAction());
    connect(m_content->sidebar(), &SidebarView::shownDealsChanged, m_menuCommands,
            [this] { m_menuCommands->setSelectionHidden(m_content->sidebar()->hidesEveryDeal()); });

    qApp->installEventFilter(this);
    applyColours();
    restoreFrame();
}

MainWindow::~MainWindow()
{
    qApp->removeEventFilter(this);
}

void MainWindow::setupWindowProperties()
{
    setWindowTitle(titleWithModifiedMark());
    setWindowModified(m_dealStore.currentFileDiffers());
    m_subtitle->setText(tr(windowSubtitleText));
    m_content->setMinimumSize(ContentView::minimumContentSize);
    // Every launch starts with a content area of the ideal size, wherever the frame was.
    if (!(windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen))) {
        const QSize around = size() - m_content->size();
        if (around.isValid()) {
            resize(ContentView::idealContentSize + around);
        }
    }
    QSettings settings;
    if (!settings.value(QLatin1StringView(hasLaunchedBeforeKey), false).toBool()) {
        if (const QScreen* shown = screen()) {
            QRect frame = frameGeometry();
            frame.moveCenter(shown->availableGeometry().center());
            move(frame.topLeft());
        }
        settings.setValue(QLatin1StringView(hasLaunchedBeforeKey), true);
    }
    fitToScreens();
}

void MainWindow::fitToScreens()
{
    const QScreen* primary = QGuiApplication::primaryScreen();
    if (!primary || (windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen))) {
        return;
    }
    QList<QRect> areas;
    for (const QScreen* each : QGuiApplication::screens()) {
        areas.append(each->availableGeometry());
    }
    const QRect frame = frameGeometry();
    const QRect placed = placedFrame(frame, areas, primary->availableGeometry());
    if (placed == frame) {
        return;
    }
    // On a screen smaller than the window the content gives up its minimum size as far as
    // needed, so that the menu bar and the title band stay on the screen.
    const QSize decoration = frame.size() - size();
    const QSize around = size() - m_content->size();
    m_content->setMinimumSize(
        ContentView::minimumContentSize.boundedTo(placed.size() - decoration - around));
    if (layout()) {
        layout()->activate();
    }
    resize(placed.size() - decoration);
    move(placed.topLeft());
}

void MainWindow::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    if (!m_propertiesSet && !event->spontaneous()) {
        m_propertiesSet = true;
        setupWindowProperties();
    }
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    if (!m_closeConfirmed && m_dealStore.hasUnsavedChanges() && !m_dealStore.keepsLibrary()) {
        event->ignore();
        askBeforeDiscardingChanges(this, m_dealStore, [this] {
            m_closeConfirmed = true;
            close();
        });
        return;
    }
    saveFrame();
    event->accept();
}

void MainWindow::closeWithoutAsking()
{
    m_closeConfirmed = true;
    close();
}

void MainWindow::dragEnterEvent(QDragEnterEvent* event)
{
    if (!droppedFiles(event->mimeData()).isEmpty()) {
        event->acceptProposedAction();
    }
}

void MainWindow::dropEvent(QDropEvent* event)
{
    const QStringList files = droppedFiles(event->mimeData());
    if (files.isEmpty()) {
        return;
    }
    event->acceptProposedAction();
    m_content->openFiles(files);
}

void MainWindow::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::PaletteChange) {
        applyColours();
    }
}

void MainWindow::applyColours()
{
    // Widgets in a toolbar draw their text in the button text colour.
    const QColor secondary = palette::secondaryText(palette());
    QPalette muted = m_subtitle->palette();
    muted.setColor(QPalette::WindowText, secondary);
    muted.setColor(QPalette::ButtonText, secondary);
    m_subtitle->setPalette(muted);
    m_content->newDealAction()->setIcon(symbolIcon(u"plus", palette().color(QPalette::ButtonText)));
}

void MainWindow::restoreFrame()
{
    const QSettings settings;
    // A frame that does not read back (another version, a damaged file) is ignored and the
    // window starts at its ideal size.
    const QVariant geometry = settings.value(settingsKey("geometry"));
    if (geometry.typeId() == QMetaType::QByteArray) {
        restoreGeometry(geometry.toByteArray());
    }
    const QVariant state = settings.value(settingsKey("state"));
    if (state.typeId() == QMetaType::QByteArray) {
        restoreState(state.toByteArray());
    }
}

void MainWindow::saveFrame() const
{
    QSettings settings;
    settings.setValue(settingsKey("geometry"), saveGeometry());
    settings.setValue(settingsKey("state"), saveState());
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event)
{
    // A file the platform asks the application to open (macOS Finder, a dock drop) opens in
    // this window, as one given on the command line does.
    if (event->type() == QEvent::FileOpen && watched == qApp) {
        const QString path = static_cast<QFileOpenEvent*>(event)->file();
        if (!path.isEmpty()) {
            m_content->openFileAt(path);
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

} // namespace glimmox
