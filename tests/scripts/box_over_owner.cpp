#include "Dialogs.h"

#include <QApplication>
#include <QFile>
#include <QTimer>
#include <QWidget>

// A form with a question box centred on it, shown through the dialog service as the lists
// ask before a delete. Once the box is up, the screen rectangles of the form and the box go
// to the file named by the first argument, one "x y width height" line each.
int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    if (argc < 2)
        return 2;
    const QString geometryFile = QString::fromLocal8Bit(argv[1]);

    QWidget owner;
    owner.setWindowTitle(QStringLiteral("Справочник"));
    owner.setGeometry(100, 100, 800, 600);
    owner.show();

    const auto line = [](const QRect& r) {
        return QStringLiteral("%1 %2 %3 %4\n").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
    };
    QTimer::singleShot(300, &owner, [&] {
        QTimer::singleShot(500, &owner, [&] {
            QWidget* box = QApplication::activeModalWidget();
            QFile f(geometryFile);
            if (!box || !f.open(QIODevice::WriteOnly))
                return;
            f.write((line(owner.frameGeometry()) + line(box->frameGeometry())).toUtf8());
        });
        dlg::ask(QStringLiteral("Внимание!"), QStringLiteral("Удалить \"Склад\"?"),
                 dlg::Icon::Question, &owner);
        app.quit();
    });
    return app.exec();
}
