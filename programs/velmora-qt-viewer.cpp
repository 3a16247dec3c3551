// velmora-qt-viewer [--skins FOLDER] [FILE]: a text viewer whose text is
// scrolled by a skinned velmora::qt::ScrollBar. The skin folder can be
// changed from the menu, which offers every shipped skin; "Bevels" draws the
// bar without pictures.
#include <QAction>
#include <QApplication>
#include <QCommandLineParser>
#include <QFile>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QMainWindow>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QStatusBar>
#include <QTimer>
#include <cstdio>
#include <velmora1/qt/ScrollBar.h>

#include "programs/skin/ShippedSkins.h"

namespace {

// 400 lines are far more than the 360-pixel window can show, so the bar has a range to travel even
// without a file.
QString SampleText() {
    QString text;
    for (int i = 1; i <= 400; ++i) text += QStringLiteral("Line %1 of a text scrolled by a skinned bar.\n").arg(i);
    return text;
}

// Two bars are kept in step: the text's hidden one owns the range and position, the visible one
// shows them and passes user input back. The constructor connects both directions before it copies
// the first range, and loads a skin last, once the bar is in place.
class Viewer : public QMainWindow {
public:
    Viewer(const QString& text, const QString& skins) {
        auto* central = new QWidget;
        auto* layout = new QHBoxLayout(central);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        text_ = new QPlainTextEdit(text);
        text_->setReadOnly(true);
        // The text's own bar stays hidden; it still holds the range, which
        // the skinned bar mirrors and drives.
        text_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        bar_ = new velmora::qt::ScrollBar(Qt::Vertical);
        layout->addWidget(text_);
        layout->addWidget(bar_);
        setCentralWidget(central);

        QScrollBar* inner = text_->verticalScrollBar();
        // Reads the limits from the hidden bar instead of taking the signal's arguments, so the
        // same lambda serves the signal and the direct call below. The page step has no change
        // signal of its own and is refreshed only along with the range.
        auto mirror = [this, inner] {
            bar_->setRange(inner->minimum(), inner->maximum());
            bar_->setPageStep(inner->pageStep());
        };
        connect(inner, &QScrollBar::rangeChanged, this, mirror);
        connect(inner, &QScrollBar::valueChanged, bar_, [this](int v) { bar_->setValue(v); });
        // Closes the circle with the connection above. It comes to rest because QScrollBar emits
        // valueChanged only when its value really changes. The cast drops fractions: 12.7 scrolls
        // the text to 12.
        connect(bar_, &velmora::qt::ScrollBar::valueChanged, inner, [inner](double v) { inner->setValue(int(v)); });
        bar_->setSingleStep(1);
        // The text was set before the connections were made, so its present range has to be
        // fetched by hand.
        mirror();

        QMenu* menu = menuBar()->addMenu(tr("&Skin"));
        menu->addAction(tr("&Open skin folder..."), this, [this] {
            const QString folder = QFileDialog::getExistingDirectory(this, tr("Skin folder"));
            if (!folder.isEmpty()) UseSkin(folder);
        });
        for (const std::filesystem::path& skin :
             velmora::skins::ShippedSkins(velmora::skins::ShippedSkinsFolder(VELMORA_SOURCE_DIR))) {
            const QString folder = QString::fromStdString(skin.string());
            // The folder is captured by value, since the action outlives this pass of the loop.
            menu->addAction(QString::fromStdString(skin.filename().string()), this, [this, folder] { UseSkin(folder); });
        }
        menu->addSeparator();
        menu->addAction(tr("&Bevels"), this, [this] {
            bar_->clearSkin();
            statusBar()->showMessage(tr("Bevels"));
        });
        // A folder that fails to load opens its message box here, and the window appears only
        // after that is closed.
        if (!skins.isEmpty()) UseSkin(skins);
        resize(480, 360);
    }

private:
    void UseSkin(const QString& folder) {
        QString error;
        if (bar_->loadSkin(folder, &error)) statusBar()->showMessage(tr("Skin: %1").arg(folder));
        else QMessageBox::warning(this, tr("Skin"), tr("%1 cannot be used: %2").arg(folder, error));
    }

    // Both widgets belong to the central widget through its layout, so Qt deletes them with the
    // window.
    QPlainTextEdit* text_;
    velmora::qt::ScrollBar* bar_;
};

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription("A text viewer scrolled by a skinned velmora::qt::ScrollBar");
    parser.addHelpOption();
    QCommandLineOption skins("skins", "Skin folder (see <velmora1/Skin.h> for its files).", "FOLDER");
    QCommandLineOption seconds("seconds", "Quit after N seconds (for scripted runs).", "N");
    QCommandLineOption screenshot("screenshot", "Save the window as FILE (PNG) and quit.", "FILE");
    parser.addOptions({skins, seconds, screenshot});
    parser.addPositionalArgument("file", "Text file to show (a sample text without one).");
    // Prints the help or an option error and exits the process itself, so the code below sees only
    // valid options.
    parser.process(app);

    QString text = SampleText();
    if (!parser.positionalArguments().isEmpty()) {
        QFile file(parser.positionalArguments().first());
        if (!file.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "velmora-qt-viewer: cannot open %s\n", qPrintable(file.fileName()));
            return 1;
        }
        text = QString::fromUtf8(file.readAll());
    }
    Viewer viewer(text, parser.value(skins));
    viewer.show();
    if (parser.isSet(screenshot)) {
        // A zero timer fires once exec() is running; quit() called before that would have no
        // effect. The captured locals live until exec() returns.
        QTimer::singleShot(0, &app, [&] {
            viewer.grab().save(parser.value(screenshot));
            app.quit();
        });
    }
    // Whole seconds become milliseconds: 3 gives 3000.
    if (parser.isSet(seconds)) QTimer::singleShot(parser.value(seconds).toInt() * 1000, &app, &QApplication::quit);
    return app.exec();
}
