#include "shell/main_form.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QAction>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QImageReader>
#include <QPainter>
#include <QPointer>
#include <cmath>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPixmap>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>
#include <memory>

#include "expeditions/commandwindow.h"
#include "platform/catalog.h"
#include "platform/datapath.h"
#include "platform/dialogs.h"
#include "platform/qt/qtext.h"
#include "platform/qt/settings.h"
#include "shell/helpmenu_form.h"
#include "platform/qt/translation.h"
#include "platform/qt/windowset.h"
#include "saves/autosave.h"
#include "shell/brimwold_form.h"
#include "shell/comm_form.h"
#include "shell/inspector_form.h"
#include "shell/journal_form.h"
#include "world/loaders.h"
#include "world/world.h"

std::function<void(int city)> showcommandwindow;

namespace {
QAccessibleInterface* mapaccessible(const QString& classname, QObject* object);
void forgetlabelinterface(MapPicture* map);
}

MapPicture::MapPicture(QWidget* parent) : QLabel(parent)
{
    // Before anything asks for this widget's accessible interface.
    static const bool readerready = (QAccessible::installFactory(mapaccessible), true);
    (void)readerready;
    // With a screen reader running, Qt may already have made the interface
    // of the plain label while the base class was being built; it is made
    // again, as the map's, when next asked for.
    forgetlabelinterface(this);
    // Reached with Tab like any control, so the cities can be opened without a mouse.
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(trq("지도"));
    setAccessibleDescription(trq("도시를 누르면 그 도시의 파티 명령 창이 열립니다. "
                                 "화살표 키로 도시를 고르고 Enter로 엽니다."));
}

void MapPicture::loadpictures()
{
    versions_.clear();
    decoded_ = 0;
    decodedpixels_ = QPixmap();
    // The map with its names in the chosen language where the build drew
    // one (map.en.jpg), else the Korean map.
    std::vector<std::string> stems;
    if (language() != "ko")
        stems.push_back("data\\map." + language());
    stems.push_back("data\\map");
    for (const std::string& stem : stems) {
        for (const char* times : {"", "@2x", "@3x"}) {
            QString file = QString::fromStdString(datapath(stem + times + ".jpg").string());
            QSize size = QImageReader(file).size();
            if (size.isValid())
                versions_.push_back({file, size});
        }
        if (!versions_.empty())
            break;
    }
    if (!versions_.empty())
        setPixmap(versionpixels(1));
}

const QPixmap& MapPicture::versionpixels(int version) const
{
    if (decoded_ != version) {
        decodedpixels_ = QPixmap(versions_[size_t(version - 1)].file);
        decoded_ = version;
    }
    return decodedpixels_;
}

void MapPicture::setscale(double scale)
{
    if (scale <= 0 || scale == scale_)
        return;
    scale_ = scale;
    update();
}

QPoint MapPicture::topicture(QPointF widgetpoint) const
{
    return QPoint(int(std::floor(widgetpoint.x() / scale_)), int(std::floor(widgetpoint.y() / scale_)));
}

QRectF MapPicture::towidget(const QRectF& picturerect) const
{
    return QRectF(picturerect.topLeft() * scale_, picturerect.size() * scale_);
}

int MapPicture::chosenversion() const
{
    if (versions_.empty())
        return 0;
    // The smallest version with a pixel for every screen pixel, else the largest.
    const double needed = versions_.front().size.width() * scale_ * devicePixelRatioF();
    for (size_t k = 0; k < versions_.size(); ++k)
        if (versions_[k].size.width() + 0.5 >= needed)
            return int(k) + 1;
    return int(versions_.size());
}

void MapPicture::paintEvent(QPaintEvent* e)
{
    if (versions_.empty()) {
        QLabel::paintEvent(e);
        return;
    }
    const QPixmap& version = versionpixels(chosenversion());
    QPainter painter(this);
    const QSizeF own = versions_.front().size;
    const QRectF target(QPointF(0, 0), own * scale_);
    if (target.size() != QSizeF(version.size()) || devicePixelRatioF() != 1.0)
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawPixmap(target, version, QRectF(version.rect()));
    if (hasFocus() && showmark_ && marked_ >= 1 && marked_ <= citycount) {
        const cityrect& r = citylocs[marked_];
        QRectF box = towidget(QRectF(QPointF(r.left, r.top), QPointF(r.right, r.bottom))).adjusted(-2, -2, 2, 2);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(Qt::white, 4));
        painter.drawRect(box);
        painter.setPen(QPen(Qt::black, 2, Qt::DashLine));
        painter.drawRect(box);
    }
}

void MapPicture::mouseMoveEvent(QMouseEvent* e)
{
    QLabel::mouseMoveEvent(e);
    QPoint p = topicture(e->position());
    if (onmove)
        onmove(p.x(), p.y());
}

void MapPicture::mousePressEvent(QMouseEvent* e)
{
    QLabel::mousePressEvent(e);
    showmark_ = false;
    QPoint p = topicture(e->position());
    if (onpress)
        onpress(e->button(), p.x(), p.y());
}

void MapPicture::markcity(int city)
{
    if (city < 0 || city > citycount)
        city = 0;
    marked_ = city;
    update();
    if (marked_ && hasFocus()) {
        // A screen reader follows the mark as the focus among the cities.
        QAccessibleEvent moved(this, QAccessible::Focus);
        moved.setChild(marked_ - 1);
        QAccessible::updateAccessibility(&moved);
    }
}

void MapPicture::stepcity(int by)
{
    if (citycount < 1)
        return;
    int next = marked_ == 0 ? (by > 0 ? 1 : citycount) : (marked_ - 1 + by % citycount + citycount) % citycount + 1;
    markcity(next);
}

void MapPicture::keyPressEvent(QKeyEvent* e)
{
    const bool wasshown = showmark_;
    showmark_ = true;
    switch (e->key()) {
    case Qt::Key_Right:
    case Qt::Key_Down:
        stepcity(1);
        return;
    case Qt::Key_Left:
    case Qt::Key_Up:
        stepcity(-1);
        return;
    case Qt::Key_Home:
        markcity(citycount >= 1 ? 1 : 0);
        return;
    case Qt::Key_End:
        markcity(citycount);
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        if (marked_ >= 1 && marked_ <= citycount && onopen)
            onopen(marked_);
        return;
    default:
        showmark_ = wasshown;
        QLabel::keyPressEvent(e);
    }
}

void MapPicture::focusInEvent(QFocusEvent* e)
{
    QLabel::focusInEvent(e);
    // The frame shows once the keyboard is used on the map: the map looks
    // as it always has while the window merely has the focus.
    showmark_ = e->reason() == Qt::TabFocusReason || e->reason() == Qt::BacktabFocusReason;
    if (marked_ == 0 || marked_ > citycount)
        marked_ = citycount >= 1 ? 1 : 0;
    markcity(marked_);
}

void MapPicture::focusOutEvent(QFocusEvent* e)
{
    QLabel::focusOutEvent(e);
    update();
}

QString mapcityname(int city)
{
    if (city < 1 || city > citycount)
        return {};
    return toQ(citynames[city]);
}

namespace {
// One city of the map for a screen reader: its name, its place on the
// screen, and the press that opens it.
class MapCityItem : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    MapCityItem(MapPicture* map, int city) : map_(map), city_(city) {}
    bool isValid() const override { return map_ && city_ >= 1 && city_ <= citycount; }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return map_ ? map_->window()->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(map_.data()); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name)
            return mapcityname(city_);
        if (t == QAccessible::Description)
            return trq("도시");
        return {};
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override
    {
        if (!isValid())
            return {};
        const cityrect& r = citylocs[city_];
        QRect local = map_->towidget(QRectF(QPointF(r.left, r.top), QPointF(r.right, r.bottom))).toRect();
        return QRect(map_->mapToGlobal(local.topLeft()), local.size());
    }
    QAccessible::Role role() const override { return QAccessible::Button; }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        s.focusable = true;
        s.focused = map_ && map_->hasFocus() && map_->markedcity() == city_;
        return s;
    }
    void* interface_cast(QAccessible::InterfaceType t) override
    {
        return t == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
    }
    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& name) override
    {
        if (name == pressAction() && isValid() && map_->onopen)
            map_->onopen(city_);
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    QPointer<MapPicture> map_;
    int city_;
};

// The map with its cities as children.
class MapAccessible : public QAccessibleWidget {
public:
    explicit MapAccessible(MapPicture* map) : QAccessibleWidget(map, QAccessible::Graphic) {}
    ~MapAccessible() override
    {
        for (QAccessible::Id id : items_)
            QAccessible::deleteAccessibleInterface(id);
    }
    int childCount() const override { return citycount; }
    QAccessibleInterface* child(int index) const override
    {
        if (index < 0 || index >= citycount)
            return nullptr;
        if (size_t(index) >= items_.size())
            items_.resize(size_t(index) + 1, 0);
        if (!items_[size_t(index)]) {
            auto* item = new MapCityItem(static_cast<MapPicture*>(widget()), index + 1);
            items_[size_t(index)] = QAccessible::registerAccessibleInterface(item);
        }
        return QAccessible::accessibleInterface(items_[size_t(index)]);
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        for (size_t k = 0; k < items_.size(); ++k)
            if (items_[k] && QAccessible::accessibleInterface(items_[k]) == child)
                return int(k);
        return -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override
    {
        auto* map = static_cast<MapPicture*>(widget());
        QPoint p = map->topicture(QPointF(map->mapFromGlobal(QPoint(x, y))));
        for (int k = 1; k <= citycount; ++k)
            if (citylocs[k].contains(p.x(), p.y()))
                return child(k - 1);
        return nullptr;
    }
    QAccessibleInterface* focusChild() const override
    {
        auto* map = static_cast<MapPicture*>(widget());
        return map->hasFocus() && map->markedcity() ? child(map->markedcity() - 1) : nullptr;
    }

private:
    mutable std::vector<QAccessible::Id> items_;
};

void forgetlabelinterface(MapPicture* map)
{
    if (!QAccessible::isActive())
        return;
    QAccessibleInterface* made = QAccessible::queryAccessibleInterface(map);
    if (made && !dynamic_cast<MapAccessible*>(made))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
}

QAccessibleInterface* mapaccessible(const QString& classname, QObject* object)
{
    if (classname == QLatin1String("MapPicture") && object && object->isWidgetType())
        return new MapAccessible(static_cast<MapPicture*>(object));
    return nullptr;
}
} // namespace

// The status window shows what the map shows; refreshed only once it exists.
void TMainForm::refreshinspector()
{
    if (Tinsform* status = windows_.find<Tinsform>())
        status->refreshstatus();
}

TMainForm::TMainForm(WindowSet& windows, QWidget* parent)
    // A title bar with the system menu (and its close) only: no minimise or maximise box.
    : QMainWindow(parent,
        Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
            | Qt::WindowCloseButtonHint)
    , windows_(windows)
{
    setObjectName("MainForm");
    setWindowTitle(trq("로반햄 대륙 서남부"));

    auto* area = new QWidget(this);
    area->setObjectName("MapArea");
    setCentralWidget(area);

    Image1 = new MapPicture(area);
    Image1->setObjectName("Image1");
    Image1->setGeometry(mapleft, maptop, mapwidth, mapheight);
    Image1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Image1->setCursor(Qt::ArrowCursor);
    Image1->setMouseTracking(true);
    Image1->loadpictures();
    Image1->onopen = [](int city) {
        if (showcommandwindow)
            showcommandwindow(city);
    };
    area->installEventFilter(this);
    setFocusProxy(Image1);
    Image1->onmove = [this](int x, int y) { Image1MouseMove(x, y); };
    Image1->onpress = [this](Qt::MouseButton button, int x, int y) { Image1MouseDown(button, x, y); };

    QMenu* file = menuBar()->addMenu(QStringLiteral("F&ile"));
    File1 = file->menuAction();
    File1->setObjectName("File1");
    Save1 = file->addAction(QStringLiteral("&Save"), QKeySequence(Qt::CTRL | Qt::Key_S), this, &TMainForm::Save1Click);
    Save1->setObjectName("Save1");
    N1 = file->addSeparator();
    N1->setObjectName("N1");
    Exit1 = file->addAction(QStringLiteral("Ex&it"), QKeySequence(Qt::CTRL | Qt::Key_X), this, &TMainForm::Exit1Click);
    Exit1->setObjectName("Exit1");
    // Shortcuts reach the window even while the menu is closed.
    addAction(Save1);
    addAction(Exit1);

    QMenu* game = menuBar()->addMenu(trq("게임(&G)"));
    Game1 = game->menuAction();
    Game1->setObjectName("Game1");
    Journal1 = game->addAction(
        trq("기록"), QKeySequence(Qt::CTRL | Qt::Key_J), this, [this] { showjournal(this); });
    Journal1->setObjectName("Journal1");
    Music1 = addmusicitem(game, [this](bool on) {
        // The title window plays the music; without it the choice is only kept.
        if (TForm1* title = windows_.find<TForm1>())
            title->setmusic(on);
        else
            setmusicenabled(on);
    });
    TurnReport1 = addturnreportitem(game);
    Scale1 = addscalemenu(game)->menuAction();
    EndTurn1 = game->addAction(trq("완료"), QKeySequence(Qt::CTRL | Qt::Key_E), this, [this] {
        // The command window's own button, so its question and its busy state hold.
        Tcommform* commands = windows_.find<Tcommform>();
        if (isVisible() && commands && commands->isVisible())
            commands->skipturnbtn->click();
    });
    EndTurn1->setObjectName("EndTurn1");
    // "완료" from the keyboard also while the command window has the focus.
    EndTurn1->setShortcutContext(Qt::ApplicationShortcut);
    addAction(Journal1);
    addAction(EndTurn1);
    Help1 = addhelpmenu(menuBar(), Keys1);
    // F6 passes the keyboard between the map and the command window.
    auto* switchwindow = new QAction(trq("명령 창으로"), this);
    switchwindow->setObjectName("SwitchWindow1");
    switchwindow->setShortcut(QKeySequence(Qt::Key_F6));
    switchwindow->setShortcutContext(Qt::ApplicationShortcut);
    connect(switchwindow, &QAction::triggered, this, [this] {
        Tcommform* commands = windows_.find<Tcommform>();
        if (!isVisible() || !commands || !commands->isVisible())
            return;
        QWidget* to = commands->isActiveWindow() ? static_cast<QWidget*>(this) : commands;
        to->raise();
        to->activateWindow();
        if (to == commands && !commands->focusWidget())
            commands->guildbutton->setFocus(Qt::ShortcutFocusReason);
    });
    addAction(switchwindow);
    statusBar()->setObjectName("noticebar");

    resize(mainwidth, mainheight);
}

bool TMainForm::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == centralWidget() && e->type() == QEvent::Resize) {
        placemap();
        if (isVisible())
            raisetoolwindows();
    }
    return QMainWindow::eventFilter(watched, e);
}

void TMainForm::raisetoolwindows()
{
    // A map grown over them (maximised, say) would otherwise hide them.
    for (QWidget* tool : std::initializer_list<QWidget*>{windows_.find<Tinsform>(), windows_.find<Tcommform>()})
        if (tool && tool->isVisible())
            tool->raise();
}

void TMainForm::placemap()
{
    QWidget* area = centralWidget();
    // The area the map has at the window's own size: the window's size less
    // its menu and status bars.
    const QSize bars = size() - area->size();
    const QSizeF own = QSizeF(mainwidth - bars.width(), mainheight - bars.height());
    if (own.width() <= 0 || own.height() <= 0)
        return;
    const double scale = std::min(area->width() / own.width(), area->height() / own.height());
    if (scale <= 0)
        return;
    // What the proportions leave over is shared on both sides.
    const double x = (area->width() - own.width() * scale) / 2;
    const double y = (area->height() - own.height() * scale) / 2;
    Image1->setGeometry(int(std::lround(x + mapleft * scale)), int(std::lround(y + maptop * scale)),
        int(std::lround(mapwidth * scale)), int(std::lround(mapheight * scale)));
    Image1->setscale(scale);
}

bool TMainForm::event(QEvent* e)
{
    bool result = QMainWindow::event(e);
    if (e->type() == QEvent::WindowActivate)
        FormActivate();
    return result;
}

void TMainForm::showEvent(QShowEvent* e)
{
    QMainWindow::showEvent(e);
    // A window restored by the window manager is not a new showing.
    if (!e->spontaneous())
        FormShow();
}

// Shows the two tool windows beside the map. A window manager may give them a
// minimise button; minimised, they come back with the map.
void TMainForm::showtoolwindows()
{
    for (QWidget* tool : std::initializer_list<QWidget*>{&windows_.get<Tinsform>(), &windows_.get<Tcommform>()}) {
        tool->setWindowState(tool->windowState() & ~Qt::WindowMinimized);
        tool->show();
    }
}

void TMainForm::FormShow()
{
    activatefailed_ = false;
    loadcitylist();
    showtoolwindows();
    refreshinspector();
}

void TMainForm::FormActivate()
{
    if (isVisible()) {
        showtoolwindows();
        raisetoolwindows();
    }
    // A failed activation is reported once per showing: the error box gives the
    // focus back to this window, and failing again would reopen the box for good.
    if (activatefailed_)
        return;
    activatefailed_ = true;
    loadcitylist();
    refreshinspector();
    auto adventurer = std::make_shared<TAdven>();
    adventurer->readfile(datapath("data\\richard.txt"));
    infoadv = adventurer;
    activatefailed_ = false;
}

void TMainForm::paintEvent(QPaintEvent* e)
{
    QMainWindow::paintEvent(e);
    FormPaint();
}

void TMainForm::FormPaint() { refreshinspector(); }

void TMainForm::closeEvent(QCloseEvent* e)
{
    // Leaving throws away the turns played since the last save or load; the
    // player is asked first, unless the game is over.
    if (unsavedprogress() && !gameover
        && !dialogs().confirm(fromQ(trq("저장하지 않은 진행은 사라집니다. 정말 나가시겠습니까?")))) {
        e->ignore();
        return;
    }
    markkept();
    FormClose();
    e->accept();
}

void TMainForm::shownotice(const std::string& text)
{
    QString line = toQ(text);
    if (noticeopen_ && !statusBar()->currentMessage().isEmpty())
        line = statusBar()->currentMessage() + QStringLiteral(" · ") + line;
    if (!noticeopen_) {
        // Once the event loop runs again, the next notice starts a new line.
        noticeopen_ = true;
        QTimer::singleShot(0, this, [this] { noticeopen_ = false; });
    }
    statusBar()->showMessage(line, 15000);
}

void TMainForm::FormClose()
{
    if (TForm1* title = windows_.find<TForm1>()) {
        title->setEnabled(true);
        title->show();
    }
    if (Tinsform* status = windows_.find<Tinsform>())
        status->hide();
    if (Tcommform* commands = windows_.find<Tcommform>())
        commands->hide();
}

void TMainForm::Image1MouseMove(int x, int y)
{
    for (int k = 1; k <= citycount; ++k) {
        if (citylocs[k].contains(x, y)) {
            Image1->setCursor(Qt::PointingHandCursor);
            return;
        }
        Image1->setCursor(Qt::ArrowCursor);
    }
}

void TMainForm::Image1MouseDown(Qt::MouseButton button, int x, int y)
{
    if (button != Qt::LeftButton)
        return;
    for (int k = 1; k <= citycount; ++k) {
        if (citylocs[k].contains(x, y)) {
            Image1->markcity(k);
            Image1->onopen(k);
            return;
        }
    }
}

void TMainForm::Save1Click()
{
    if (showsave)
        showsave();
}

void TMainForm::Exit1Click() { close(); }
