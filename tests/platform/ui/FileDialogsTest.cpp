// The open and save dialogs over the dialog record: the filter list, the
// folder shown first, what each dialog asks of the file and what the record
// holds afterwards; Qt's own windows in Japanese.

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QTranslator>
#include <QtTest>
#include <memory>

#include "UiTestSupport.h"
#include "platform/ui/AppLook.h"
#include "platform/ui/FileDialogs.h"

namespace {

using Kind = ui::FileDialogRequest::Kind;

TEST(FileDialogFilter, PiecesAlternateDescriptionAndPattern) {
    EXPECT_EQ(ui::NameFiltersFromFilter(QStringLiteral("MDB ファイル(*.mdb)|*.mdb|")),
              QStringList{QStringLiteral("MDB ファイル(*.mdb) (*.mdb)")});
    EXPECT_EQ(ui::NameFiltersFromFilter(QStringLiteral("MDB ファイル(*.mdb)|mvkdata.mdb|")),
              QStringList{QStringLiteral("MDB ファイル(*.mdb) (mvkdata.mdb)")})
        << "a single file name serves as a pattern";
    EXPECT_EQ(ui::NameFiltersFromFilter("Text|*.txt;*.csv|All|*.*|"), (QStringList{"Text (*.txt *.csv)", "All (*.*)"}));
    EXPECT_EQ(ui::NameFiltersFromFilter("Text|*.txt|All|*.*"), (QStringList{"Text (*.txt)", "All (*.*)"}))
        << "without the final bar the last piece is still taken";
}

TEST(FileDialogFolder, MissingFolderFallsBackToHome) {
    EXPECT_EQ(ui::StartFolder("c:\\"), QDir::homePath());
    QTemporaryDir dir;
    EXPECT_EQ(ui::StartFolder(dir.path()), QFileInfo(dir.path()).absoluteFilePath());
}

class FileDialogsTest : public ui_test::UiTest {
protected:
    ui::FileDialogInfo DataPathDialog() {
        ui::FileDialogInfo info;
        info.Filter = QStringLiteral("MDB ファイル(*.mdb)|*.mdb|All|*.*|");
        info.FilterIndex = 2;
        info.Title = QStringLiteral("ファイルの読込...");
        info.DefaultName = QStringLiteral("MurvData2K.mdb");
        info.InitialDir = QStringLiteral("c:\\");
        return info;
    }

    ui::ScriptedFileDialogPresenter scripted;
};

TEST_F(FileDialogsTest, OpenDialogNeedsAnExistingFileAndStartsWithoutAName) {
    ui::ScopedFileDialogPresenter use(scripted);
    scripted.QueuePath("/backup/2006/MurvData2K.mdb");
    ui::FileDialogInfo info = DataPathDialog();
    EXPECT_NE(ui::ShowOpenDialog(nullptr, info), 0);
    EXPECT_EQ(info.FileName, "/backup/2006/MurvData2K.mdb");
    EXPECT_EQ(info.FileTitle, "MurvData2K.mdb");

    ASSERT_EQ(scripted.Requests().size(), 1);
    const ui::FileDialogRequest& asked = scripted.Requests().first();
    EXPECT_EQ(asked.kind, Kind::Open);
    EXPECT_TRUE(asked.fileMustExist);
    EXPECT_EQ(asked.initialName, "") << "the open dialog ignores DefaultName";
    EXPECT_EQ(asked.title, QStringLiteral("ファイルの読込..."));
    EXPECT_EQ(asked.selectedFilter, 1) << "FilterIndex counts from 1";
    EXPECT_EQ(asked.directory, QDir::homePath());
}

TEST_F(FileDialogsTest, SaveDialogProposesTheDefaultNameAndAsksNoOverwriteQuestion) {
    ui::ScopedFileDialogPresenter use(scripted);
    scripted.QueuePath("/media/usb/MurvData2K.mdb");
    ui::FileDialogInfo info = DataPathDialog();
    EXPECT_NE(ui::ShowSaveDialog(nullptr, info), 0);
    EXPECT_EQ(info.FileTitle, "MurvData2K.mdb");
    const ui::FileDialogRequest& asked = scripted.Requests().first();
    EXPECT_EQ(asked.kind, Kind::Save);
    EXPECT_EQ(asked.initialName, "MurvData2K.mdb");
    EXPECT_FALSE(asked.confirmOverwrite);
    EXPECT_FALSE(asked.fileMustExist);
}

TEST_F(FileDialogsTest, CancelLeavesTheNamesTheDialogStartedWith) {
    ui::ScopedFileDialogPresenter use(scripted);
    scripted.QueueCancel();
    scripted.QueueCancel();
    ui::FileDialogInfo open = DataPathDialog();
    open.FileName = "left over";
    EXPECT_EQ(ui::ShowOpenDialog(nullptr, open), 0);
    EXPECT_EQ(open.FileName, "");
    EXPECT_EQ(open.FileTitle, "");

    ui::FileDialogInfo save = DataPathDialog();
    EXPECT_EQ(ui::ShowSaveDialog(nullptr, save), 0);
    EXPECT_EQ(save.FileName, "MurvData2K.mdb");
    EXPECT_EQ(save.FileTitle, "MurvData2K.mdb");
}

// The real presenter, answered by a timer as a person would answer it.
TEST_F(FileDialogsTest, QtPresenterShowsTheRequestAndReturnsTheChosenFile) {
    QTemporaryDir dir;
    QFile existing(dir.filePath("MurvData2K.mdb"));
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.close();

    ui::FileDialogRequest request;
    request.kind = Kind::Open;
    request.title = QStringLiteral("データファイルを指定する");
    request.nameFilters = ui::NameFiltersFromFilter(QStringLiteral("MDB ファイル(*.mdb)|*.mdb|"));
    request.directory = dir.path();
    request.fileMustExist = true;

    struct Seen {
        bool found = false;
        bool native = true;
        QString title;
        QFileDialog::FileMode mode = QFileDialog::AnyFile;
        QString directory;
    } seen;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog) return;
        seen = {true, !dialog->testOption(QFileDialog::DontUseNativeDialog), dialog->windowTitle(), dialog->fileMode(),
                dialog->directory().absolutePath()};
        dialog->selectFile(dir.filePath("MurvData2K.mdb"));
        static_cast<QDialog*>(dialog)->accept();  // as the Open button does
    });
    const std::optional<QString> chosen = ui::QtFileDialogPresenter().Present(request);
    ASSERT_TRUE(seen.found);
    EXPECT_FALSE(seen.native);
    EXPECT_EQ(seen.title, request.title);
    EXPECT_EQ(seen.mode, QFileDialog::ExistingFile);
    EXPECT_EQ(seen.directory, QDir(dir.path()).absolutePath());
    ASSERT_TRUE(chosen.has_value());
    EXPECT_EQ(QFileInfo(*chosen).fileName(), "MurvData2K.mdb");

    QTimer::singleShot(0, [] {
        if (auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) dialog->reject();
    });
    EXPECT_FALSE(ui::QtFileDialogPresenter().Present(request).has_value());
}

// Qt's own texts (context menus, the file dialogs' standard buttons) are Japanese once loaded.
TEST_F(FileDialogsTest, QtsOwnTextsAreJapaneseWhateverTheLocale) {
    std::unique_ptr<QObject> japanese(ui::LoadJapaneseTranslations());
    ASSERT_TRUE(japanese);
    QLineEdit field;
    std::unique_ptr<QMenu> menu(field.createStandardContextMenu());
    QStringList texts;
    for (const QAction* action : menu->actions()) texts << action->text();
    QDialogButtonBox box(QDialogButtonBox::Save | QDialogButtonBox::Cancel);
    for (const QAbstractButton* button : box.buttons()) texts << button->text();
    for (const char* text : {"コピー(&C)", "貼り付け(&P)", "保存", "キャンセル"})
        EXPECT_TRUE(texts.join(u'|').contains(QString::fromUtf8(text))) << texts.join(u'|').toStdString();
}

// Every text Qt's print dialog (its options and properties pages included),
// page set-up and preview window show is Japanese: none is left English,
// bar the names of the printers the machine has.
TEST_F(FileDialogsTest, PrintWindowsShowNoEnglishText) {
    std::unique_ptr<QObject> japanese(ui::LoadJapaneseTranslations());
    ASSERT_TRUE(japanese);
    const QStringList printers = QPrinterInfo::availablePrinterNames();
    QStringList english;
    const auto look = [&](QWidget* window) {
        QStringList texts{window->windowTitle()};
        for (QWidget* w : window->findChildren<QWidget*>()) {
            texts << w->windowTitle() << w->toolTip();
            if (auto* label = qobject_cast<QLabel*>(w)) texts << label->text();
            if (auto* button = qobject_cast<QAbstractButton*>(w)) texts << button->text();
            if (auto* box = qobject_cast<QGroupBox*>(w)) texts << box->title();
            if (auto* tabs = qobject_cast<QTabWidget*>(w))
                for (int i = 0; i < tabs->count(); ++i) texts << tabs->tabText(i) << tabs->tabToolTip(i);
            if (auto* combo = qobject_cast<QComboBox*>(w))
                for (int i = 0; i < combo->count(); ++i) texts << combo->itemText(i);
        }
        for (const QAction* action : window->findChildren<QAction*>()) texts << action->text() << action->toolTip();
        static const QRegularExpression word(QStringLiteral("[a-z]{2,}"));
        for (const QString& text : texts) {
            const bool ascii = std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; });
            if (ascii && text.contains(word) && !printers.contains(text) && !english.contains(text)) english << text;
        }
    };

    QPrinter printer(QPrinter::HighResolution);
    QPrintDialog print(&printer);
    print.show();
    auto* buttons = print.findChild<QDialogButtonBox*>();
    ASSERT_TRUE(buttons);
    for (QAbstractButton* button : buttons->buttons())  // the options page, opened as the user does
        if (buttons->buttonRole(button) == QDialogButtonBox::ResetRole) QTest::mouseClick(button, Qt::LeftButton);
    look(&print);
    auto* properties = print.findChild<QPushButton*>(QStringLiteral("properties"));
    ASSERT_TRUE(properties && properties->isEnabled());
    bool propertiesSeen = false;
    QTimer::singleShot(0, [&] {
        if (QWidget* dialog = QApplication::activeModalWidget(); dialog && dialog != &print) {
            look(dialog), propertiesSeen = true;
            static_cast<QDialog*>(dialog)->reject();
        }
    });
    QTest::mouseClick(properties, Qt::LeftButton);
    EXPECT_TRUE(propertiesSeen);
    print.reject();

    QPageSetupDialog setup(&printer);
    setup.show();
    look(&setup);
    QPrintPreviewDialog preview(&printer);
    preview.show();
    look(&preview);
    EXPECT_TRUE(english.isEmpty()) << english.join(u'|').toStdString();
}

}  // namespace
