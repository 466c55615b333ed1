#pragma once
// The preview window: one page of a report at a time, painted from the
// laid-out pages when it is shown (no page is kept as a picture), with
// buttons and keys to page through, to zoom, to print and to close. A
// non-modal window that deletes itself when closed.

#include <QWidget>
#include <memory>

#include "platform/report/PrintService.h"

class QLabel;
class QPrinter;
class QScrollArea;
class QSpinBox;

namespace report {

class PreviewWindow : public QWidget {
public:
    PreviewWindow(std::shared_ptr<const Pages> pages, PrintTold told);
    ~PreviewWindow() override;

    int PageCount() const;
    int CurrentPage() const { return current_; }  // from 0
    void ShowPage(int index);
    double Zoom() const { return zoom_; }
    void SetZoom(double zoom);
    // The printer the preview prints on, set up for its pages.
    QPrinter& Printer() { return *printer_; }
    // Prints the pages the printer's options choose, after the print dialog
    // when asked for; a print that printed nothing is told.
    void Print(bool withDialog);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    class PageView;
    std::shared_ptr<const Pages> pages_;
    PrintTold told_;
    std::unique_ptr<QPrinter> printer_;
    QScrollArea* scroll_ = nullptr;
    PageView* view_ = nullptr;
    QSpinBox* number_ = nullptr;
    QLabel* count_ = nullptr;
    int current_ = 0;
    double zoom_ = 1;
};

}  // namespace report
