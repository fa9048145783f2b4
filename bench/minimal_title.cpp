// A window that shows what the game's title window shows and nothing more:
// the title picture, and a menu bar whose menus hold the same items, one of
// them Korean, so that the Korean font is loaded and drawn as the title's is.
// Nothing of the game runs: no data folder is read but the picture, no
// world is built. It is the fair yardstick of the game's start and its
// memory at the title; the event loop runs once, and it quits.
//
//   minimal_qt_title PICTURE
#include <QAction>
#include <QApplication>
#include <QKeySequence>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QTimer>
#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: minimal_qt_title PICTURE\n");
        return 2;
    }
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Minimal title"));
    auto* picture = new QLabel(&window);
    picture->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QPixmap image(QString::fromLocal8Bit(argv[1]));
    if (image.isNull()) {
        std::fprintf(stderr, "minimal_qt_title: cannot read %s\n", argv[1]);
        return 1;
    }
    picture->setPixmap(image);
    picture->setFixedSize(image.size());
    window.setCentralWidget(picture);

    QMenu* file = window.menuBar()->addMenu(QStringLiteral("F&ile"));
    file->addAction(QStringLiteral("N&ew Game"), QKeySequence(Qt::CTRL | Qt::Key_N));
    file->addSeparator();
    file->addAction(QStringLiteral("L&oad Game"));
    file->addAction(QStringLiteral("S&ave Game"));
    file->addSeparator();
    file->addAction(QStringLiteral("Ex&it"), QKeySequence(Qt::CTRL | Qt::Key_X));
    QMenu* choices = window.menuBar()->addMenu(QStringLiteral("게임(&G)"));
    for (const QString& name : {QStringLiteral("음악"), QStringLiteral("턴 보고서")}) {
        QAction* item = choices->addAction(name);
        item->setCheckable(true);
        item->setChecked(true);
    }
    window.adjustSize();
    window.setFixedSize(window.sizeHint());
    window.show();
    QTimer::singleShot(0, &app, &QCoreApplication::quit);
    return app.exec();
}
