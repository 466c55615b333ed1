#include "platform/ui/ProgressBox.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>
#include <utility>

#include "platform/ui/Form.h"

namespace ui {

namespace {

// The box comes when a step of more pages than a few has run this long, and
// is repainted at least this often.
constexpr qint64 kShowAfterMs = 500;
constexpr int kFewPages = 5;
constexpr qint64 kRepaintMs = 100;

ProgressBox*& Installed() {
    static ProgressBox* box = nullptr;
    return box;
}

}  // namespace

ProgressBox& CurrentProgressBox() {
    static QtProgressBox qt;
    return Installed() ? *Installed() : qt;
}

ProgressBox* SetProgressBox(ProgressBox* box) { return std::exchange(Installed(), box); }

struct QtProgressBox::Box {
    explicit Box(QWidget* owner) : dialog(owner) {}
    // While the box lets the windows repaint, a screen closed meanwhile (its
    // 閉じる pressed through the accessibility interface) closes once the work
    // is over, never under the work or the box.
    QuestionScope waiting;
    QDialog dialog;
    QLabel text{&dialog};
    QProgressBar bar{&dialog};
    QPushButton cancel{QStringLiteral("キャンセル"), &dialog};
};

QtProgressBox::QtProgressBox() = default;
QtProgressBox::~QtProgressBox() = default;

void QtProgressBox::Begin(const QString& title, const QString& text) {
    box_.reset();
    follows_ = shownEnded_.isValid() && shownEnded_.elapsed() < kShowAfterMs;
    title_ = title;
    text_ = text;
    clock_.start();
    lastShown_ = 0;
    stopped_ = false;
}

bool QtProgressBox::Step(int done, int total) {
    const qint64 now = clock_.elapsed();
    // A short step runs as any other: nothing shows, nothing else runs meanwhile.
    if (stopped_ || (!box_ && ((now < kShowAfterMs && !follows_) || total <= kFewPages || !qApp)) ||
        (box_ && now - lastShown_ < kRepaintMs))
        return !stopped_;
    lastShown_ = now;
    if (!box_) {
        // A step that follows shows where the box it follows was.
        box_ = std::make_unique<Box>(follows_ && owner_ ? owner_.data() : QApplication::activeWindow());
        QDialog& d = box_->dialog;
        d.setWindowTitle(title_);
        d.setWindowModality(Qt::ApplicationModal);
        d.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
        auto* layout = new QVBoxLayout(&d);
        layout->addWidget(&box_->text);
        layout->addWidget(&box_->bar);
        layout->addWidget(&box_->cancel, 0, Qt::AlignHCenter);
        box_->bar.setTextVisible(false);
        box_->text.setMinimumWidth(320);
        // キャンセル, Esc and the window's close stop the step.
        QObject::connect(&box_->cancel, &QPushButton::clicked, &d, [this] { stopped_ = true; });
        QObject::connect(&d, &QDialog::rejected, &d, [this] { stopped_ = true; });
        d.show();
    }
    box_->text.setText(QStringLiteral("%1\n%2 / %3 ページ").arg(text_).arg(done).arg(total));
    box_->bar.setRange(0, std::max(1, total));
    box_->bar.setValue(std::min(done, total));
    box_->dialog.repaint();
    // The box is modal: the windows repaint, and only the box takes input.
    QCoreApplication::processEvents();
    return !stopped_;
}

void QtProgressBox::End() {
    shownEnded_.invalidate();
    if (box_) {
        shownEnded_.start();
        owner_ = box_->dialog.parentWidget();
    }
    box_.reset();
}

}  // namespace ui
