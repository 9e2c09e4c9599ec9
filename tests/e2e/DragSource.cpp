// A stand-in for a file manager: a small window that, pressed with the mouse, drags the files
// given as a list of file addresses, offering a copy or a move as file managers do. When the drag
// ends it prints what the target did, "copy", "move", "link" or "refused", hides, and ends a
// second later: until then it hands the files' addresses to the target, which asks for them
// again when they are dropped.
// Usage: drag_source FILE...
#include <cstdio>

#include <QApplication>
#include <QDrag>
#include <QMimeData>
#include <QTimer>
#include <QUrl>
#include <QWidget>

namespace {
constexpr int HandOverMs = 1000;

class Source : public QWidget
{
public:
    explicit Source(QList<QUrl> files)
        : files(std::move(files))
    {
        setWindowTitle(QStringLiteral("drag_source"));
        setAutoFillBackground(true);
        setPalette(QPalette(Qt::darkYellow));
        setGeometry(0, 0, 120, 120);
    }

protected:
    void mousePressEvent(QMouseEvent*) override
    {
        auto* data = new QMimeData;
        data->setUrls(files);
        // Qt keeps the drag, and with it the data the target asks for on the drop, until the
        // target says it is done.
        auto* drag = new QDrag(this);
        drag->setMimeData(data);
        const Qt::DropAction done = drag->exec(Qt::CopyAction | Qt::MoveAction, Qt::MoveAction);
        const char* said = done == Qt::CopyAction ? "copy"
            : done == Qt::MoveAction              ? "move"
            : done == Qt::LinkAction              ? "link"
                                                  : "refused";
        std::printf("%s\n", said);
        std::fflush(stdout);
        hide();
        QTimer::singleShot(HandOverMs, qApp, &QApplication::quit);
    }

private:
    QList<QUrl> files;
};
} // namespace

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QList<QUrl> files;
    for (const QString& file : application.arguments().mid(1))
        files.append(QUrl::fromLocalFile(file));
    Source source(files);
    source.show();
    return application.exec();
}
