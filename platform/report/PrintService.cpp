#include "platform/report/PrintService.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QPaintEngine>
#include <QPointer>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QtDebug>

#include "platform/disk/FileOps.h"
#include "platform/report/Paint.h"
#include "platform/ui/Form.h"
#include "platform/ui/ProgressBox.h"

namespace report {

namespace {

PrintService*& Installed() {
    static PrintService* service = nullptr;
    return service;
}

void SetUp(QPrinter& printer, const Pages& pages) {
    printer.setFullPage(true);
    printer.setPageLayout(PageLayoutOf(pages));
    printer.setDocName(pages.title);
}

// The printer of a preview, made before the preview and gone after it.
struct PreviewPrinter {
    QPrinter own{QPrinter::HighResolution};
};

// Qt's preview window over laid-out pages. It paints every page when it is
// first shown, under the progress box, while it stays off the screen: when
// the user stops that, it is never shown. Its print button prints what its
// print dialog chose, and tells a print that printed nothing.
class PreviewDialog : private PreviewPrinter, public QPrintPreviewDialog {
public:
    PreviewDialog(std::shared_ptr<const Pages> pages, PrintTold told)
        : QPrintPreviewDialog(&own), pages_(std::move(pages)), told_(std::move(told)) {
        SetUp(own, *pages_);
        setAttribute(Qt::WA_DeleteOnClose);
        setWindowTitle(pages_->title);
        setWindowModality(Qt::NonModal);
        connect(this, &QPrintPreviewDialog::paintRequested, this, [this](QPrinter* target) { Paint(*target); });
    }
    bool Stopped() const { return stopped_; }

    void setVisible(bool visible) override {
        if (!visible || shown_) return QPrintPreviewDialog::setVisible(visible);
        shown_ = true;
        setAttribute(Qt::WA_DontShowOnScreen);
        QPrintPreviewDialog::setVisible(true);
        setAttribute(Qt::WA_DontShowOnScreen, false);
        QDialog::setVisible(false);
        if (stopped_) deleteLater();
        else QDialog::setVisible(true);
    }

private:
    void Paint(QPrinter& target) {
        const QString& title = pages_->title;
        const QPaintEngine* engine = target.paintEngine();
        if (engine && engine->type() != QPaintEngine::Picture) {
            const ui::ProgressStep step(title, title + QStringLiteral(" を印刷しています。"));
            const PrintResult result = PrintOn(target, *pages_, std::cref(step));
            if (result.outcome != PrintOutcome::Printed && told_) told_(result);
            return;
        }
        const ui::ProgressStep step(title, title + QStringLiteral(" のプレビューを作成しています。"));
        QString failure;
        const Painted painted = PaintAll(target, *pages_, &failure, OptionsOf(target), std::cref(step));
        if (painted == Painted::Failed) qWarning().noquote() << "preview of" << title << ":" << failure;
        stopped_ = painted == Painted::Stopped;
        // Pages painted again in the open window (after a page set-up) and
        // stopped there: the window goes rather than show part of them.
        if (stopped_ && isVisible()) QMetaObject::invokeMethod(this, "close", Qt::QueuedConnection);
    }

    std::shared_ptr<const Pages> pages_;
    PrintTold told_;
    bool shown_ = false;
    bool stopped_ = false;
};

}  // namespace

PrintService& CurrentPrintService() {
    // Made on first use and kept to the end: its printer must not outlive
    // the application object in a destructor of its own.
    static QtPrintService* qt = new QtPrintService;
    return Installed() ? *Installed() : *qt;
}

PrintService* SetPrintService(PrintService* service) { return std::exchange(Installed(), service); }

PrintResult PrintOn(QPrinter& printer, const Pages& pages, const Progress& progress) {
    const PrintOptions options = OptionsOf(printer);
    if (PageSequence(pages.pages.size(), options).empty())
        return {PrintOutcome::NoPage,
                QStringLiteral("pages %1 of %2").arg(options.ranges.toString()).arg(pages.pages.size())};
    const QString file = printer.outputFileName();
    // A file is written whole under a name of its own beside its place, and
    // takes its name (synced) only then: a stopped or failed print leaves no
    // file, and a file it would replace stays as it was.
    QString partial, why;
    const auto fileFailed = [&] {
        QString ignored;
        if (!partial.isEmpty()) disk::RemoveFile(partial, &ignored);
        return PrintResult{PrintOutcome::Failed, why, why.section(u'\n', 0, 0)};
    };
    if (!file.isEmpty()) {
        const QFileInfo info(file);
        partial =
            info.dir().filePath(QStringLiteral(".%1.%2.printing").arg(info.fileName()).arg(qApp->applicationPid()));
        if (!disk::WriteWholeFile(partial, QByteArray(), &why)) return fileFailed();
        printer.setOutputFileName(partial);
    }
    QString error;
    const Painted painted = PaintAll(printer, pages, &error, options, progress);
    if (file.isEmpty()) {
        if (painted == Painted::Stopped) return {PrintOutcome::Stopped, QString()};
        return {painted == Painted::All ? PrintOutcome::Printed : PrintOutcome::Failed, error};
    }
    printer.setOutputFileName(file);
    if (painted == Painted::All) {
        if (!disk::SyncFile(partial, &why) || !disk::RenameOver(partial, file, &why) ||
            !disk::SyncFolder(QFileInfo(file).absolutePath(), &why))
            return fileFailed();
        return {PrintOutcome::Printed, QString()};
    }
    QString ignored;
    disk::RemoveFile(partial, &ignored);
    if (painted == Painted::Stopped) return {PrintOutcome::Stopped, QString()};
    return {PrintOutcome::Failed, QStringLiteral("%1: %2").arg(file, error)};
}

QString SeriesFileName(const QString& first, int series) {
    if (series <= 0 || first.isEmpty()) return first;
    const QFileInfo info(first);
    const QString suffix = info.suffix();
    const QString base = suffix.isEmpty() ? first : first.left(first.size() - suffix.size() - 1);
    return base + QStringLiteral("-%1").arg(series + 1) + (suffix.isEmpty() ? QString() : u'.' + suffix);
}

// ---------------------------------------------------------------- Qt

struct QtPrintService::State {
    std::unique_ptr<QPrinter> printer;
    QString firstFile;  // the file the first job of the current series wrote
};

QtPrintService::QtPrintService() : state_(std::make_unique<State>()) {}
QtPrintService::~QtPrintService() = default;

QPrinter& QtPrintService::Printer() {
    if (!state_->printer) state_->printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return *state_->printer;
}

PrintResult QtPrintService::Print(const Pages& pages, const PrintRequest& request) {
    QPrinter& printer = Printer();
    if (request.series == 0 || request.withDialog) {
        // A new series: forget the numbered name of the last one.
        if (!state_->firstFile.isEmpty()) printer.setOutputFileName(state_->firstFile);
        state_->firstFile.clear();
    }
    SetUp(printer, pages);
    if (request.withDialog) {
        QPrintDialog dialog(&printer, QApplication::activeWindow());
        dialog.setWindowTitle(QStringLiteral("印刷"));
        const ui::QuestionScope asking;
        if (dialog.exec() != QDialog::Accepted) return {PrintOutcome::Cancelled, QString()};
    }
    if (request.series == 0 || request.withDialog) state_->firstFile = printer.outputFileName();
    if (!state_->firstFile.isEmpty()) printer.setOutputFileName(SeriesFileName(state_->firstFile, request.series));
    if (!printer.isValid()) return {PrintOutcome::Failed, QStringLiteral("no printer is available")};
    return PrintOn(printer, pages, request.progress);
}

bool QtPrintService::Preview(std::shared_ptr<const Pages> pages, QString* error, PrintTold told) {
    if (!pages) {
        if (error) *error = QStringLiteral("nothing to preview");
        return false;
    }
    QPointer<PreviewDialog> dialog = new PreviewDialog(std::move(pages), std::move(told));
    // Tall enough for a page, yet never beyond the screen's free area.
    dialog->resize(QSize(900, 1000).boundedTo(ui::RoomOnScreen(dialog)));
    dialog->show();
    if (dialog && dialog->Stopped()) {
        if (error) error->clear();
        return false;
    }
    return true;
}

// ---------------------------------------------------------------- scripted

PrintResult ScriptedPrintService::Print(const Pages& pages, const PrintRequest& request) {
    Job job;
    job.request = request;
    job.pages = std::make_shared<const Pages>(pages);
    job.dialogShown = request.withDialog;
    if (request.withDialog && !dialogAnswers_.empty()) {
        const bool print = dialogAnswers_.front();
        dialogAnswers_.pop_front();
        if (!print) job.outcome = PrintOutcome::Cancelled;
    }
    // The pages go out one by one, as a printer takes them.
    const int count = int(pages.pages.size());
    for (int page = 1; job.outcome == PrintOutcome::Printed && request.progress && page <= count; ++page)
        if (!request.progress(page, count)) job.outcome = PrintOutcome::Stopped;
    if (job.outcome == PrintOutcome::Printed && !failure_.isEmpty() && jobs_.size() >= failFrom_)
        job.outcome = PrintOutcome::Failed;
    jobs_.push_back(job);
    return {job.outcome, job.outcome == PrintOutcome::Failed ? failure_ : QString()};
}

bool ScriptedPrintService::Preview(std::shared_ptr<const Pages> pages, QString* error, PrintTold) {
    if (!failure_.isEmpty() && jobs_.size() >= failFrom_) {
        if (error) *error = failure_;
        return false;
    }
    Job job;
    job.preview = true;
    job.pages = std::move(pages);
    jobs_.push_back(job);
    return true;
}

}  // namespace report
