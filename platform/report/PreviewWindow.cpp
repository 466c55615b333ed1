#include "platform/report/PreviewWindow.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QVBoxLayout>

#include "platform/report/Paint.h"
#include "platform/ui/ProgressBox.h"

namespace report {

namespace {

constexpr double kTwipsPerInch = 1440;
constexpr double kZoomStep = 1.25;

}  // namespace

// The current page on white paper, painted when it is shown.
class PreviewWindow::PageView : public QWidget {
public:
    explicit PageView(PreviewWindow& window) : window_(window) {}
    QSize Paper(double zoom) const {
        const double scale = zoom * logicalDpiX() / kTwipsPerInch;
        return QSize(int(window_.pages_->paperWidth * scale), int(window_.pages_->paperHeight * scale));
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::white);
        PaintPage(painter, *window_.pages_, size_t(window_.current_), window_.zoom_ * logicalDpiX());
    }

private:
    PreviewWindow& window_;
};

PreviewWindow::PreviewWindow(std::shared_ptr<const Pages> pages, PrintTold told)
    : QWidget(nullptr, Qt::Window),
      pages_(std::move(pages)),
      told_(std::move(told)),
      printer_(std::make_unique<QPrinter>(QPrinter::HighResolution)) {
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(pages_->title);
    printer_->setFullPage(true);
    printer_->setPageLayout(PageLayoutOf(*pages_));
    printer_->setDocName(pages_->title);

    auto* bar = new QHBoxLayout;
    const auto button = [&](const QString& text, auto action) {
        auto* b = new QPushButton(text, this);
        b->setFocusPolicy(Qt::NoFocus);
        connect(b, &QPushButton::clicked, this, action);
        bar->addWidget(b);
    };
    button(QStringLiteral("先頭"), [this] { ShowPage(0); });
    button(QStringLiteral("前頁"), [this] { ShowPage(current_ - 1); });
    number_ = new QSpinBox(this);
    number_->setRange(1, std::max(1, PageCount()));
    connect(number_, &QSpinBox::valueChanged, this, [this](int n) { ShowPage(n - 1); });
    bar->addWidget(number_);
    count_ = new QLabel(QStringLiteral("/ %1 ページ").arg(PageCount()), this);
    bar->addWidget(count_);
    button(QStringLiteral("次頁"), [this] { ShowPage(current_ + 1); });
    button(QStringLiteral("最終"), [this] { ShowPage(PageCount() - 1); });
    bar->addSpacing(16);
    button(QStringLiteral("縮小"), [this] { SetZoom(zoom_ / kZoomStep); });
    button(QStringLiteral("拡大"), [this] { SetZoom(zoom_ * kZoomStep); });
    bar->addStretch();
    button(QStringLiteral("印刷"), [this] { Print(true); });
    button(QStringLiteral("閉じる"), [this] { close(); });

    view_ = new PageView(*this);
    scroll_ = new QScrollArea(this);
    scroll_->setBackgroundRole(QPalette::Dark);
    scroll_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    scroll_->setWidget(view_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(scroll_, 1);
    // A small screen still holds the whole window: its buttons may then be cut.
    layout->setSizeConstraint(QLayout::SetNoConstraint);
    SetZoom(0.75);
}

PreviewWindow::~PreviewWindow() = default;

int PreviewWindow::PageCount() const { return int(pages_->pages.size()); }

void PreviewWindow::ShowPage(int index) {
    index = std::clamp(index, 0, std::max(0, PageCount() - 1));
    if (index != current_) {
        current_ = index;
        scroll_->verticalScrollBar()->setValue(0);
        view_->update();
    }
    const QSignalBlocker quiet(number_);
    number_->setValue(index + 1);
}

void PreviewWindow::SetZoom(double zoom) {
    zoom_ = std::clamp(zoom, 0.25, 4.0);
    view_->resize(view_->Paper(zoom_));
    view_->update();
}

void PreviewWindow::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_PageDown: ShowPage(current_ + 1); break;
    case Qt::Key_PageUp: ShowPage(current_ - 1); break;
    case Qt::Key_Home: ShowPage(0); break;
    case Qt::Key_End: ShowPage(PageCount() - 1); break;
    case Qt::Key_Escape: close(); break;
    default: QWidget::keyPressEvent(event); return;
    }
}

void PreviewWindow::Print(bool withDialog) {
    if (withDialog) {
        QPrintDialog dialog(printer_.get(), this);
        dialog.setWindowTitle(QStringLiteral("印刷"));
        if (dialog.exec() != QDialog::Accepted) return;
    }
    const ui::ProgressStep step(pages_->title, pages_->title + QStringLiteral(" を印刷しています。"));
    const PrintResult result = PrintOn(*printer_, *pages_, std::cref(step));
    if (result.outcome != PrintOutcome::Printed && told_) told_(result);
}

}  // namespace report
