#include "platform/report/Paint.h"

#include <QPagedPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>

#include "platform/report/Fonts.h"

#include <cmath>
#include <memory>
#include <vector>

namespace report {

namespace {

constexpr double kTwipsPerInch = 1440;

// The fonts of the pages, each made once for all pages painted.
const QFont& FontOf(const FontSpec& face, double points) {
    struct Made {
        FontSpec face;
        double points;
        QFont font;
    };
    static std::vector<std::unique_ptr<Made>> made;
    static const Made* last = nullptr;
    const auto is = [&](const Made& m) { return m.points == points && m.face == face; };
    if (last && is(*last)) return last->font;
    for (const auto& m : made)
        if (is(*m)) return (last = m.get())->font;
    made.push_back(std::make_unique<Made>(Made{face, points, TwipFont(face, points)}));
    return (last = made.back().get())->font;
}

}  // namespace

void PaintPage(QPainter& painter, const Pages& pages, size_t index, double deviceDpi) {
    if (index >= pages.pages.size()) return;
    const Page& page = pages.pages[index];
    painter.save();
    if (deviceDpi != kTwipsPerInch) painter.scale(deviceDpi / kTwipsPerInch, deviceDpi / kTwipsPerInch);
    painter.translate(pages.marginLeft, pages.marginTop);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);

    painter.setPen(QPen(Qt::black, 15));
    painter.setBrush(Qt::white);
    for (const DrawnItem& item : page.items) {
        if (item.kind != ItemKind::Shape) continue;
        if (item.rounded) painter.drawRoundedRect(item.rect, 90, 90);
        else painter.drawRect(item.rect);
    }
    painter.setBrush(Qt::NoBrush);
    int weight = 0;
    for (const DrawnItem& item : page.items) {
        if (item.kind != ItemKind::Line) continue;
        if (const int w = std::max(1, item.lineWeight); w != weight)
            painter.setPen(QPen(Qt::black, 15.0 * (weight = w), Qt::SolidLine, Qt::FlatCap));
        painter.drawLine(item.rect.topLeft(), item.rect.bottomRight());
    }
    // Texts where the layout set them, at the size it chose: nothing is measured here.
    painter.setPen(Qt::black);
    const QFont* current = nullptr;
    for (const DrawnItem& item : page.items) {
        if (item.kind != ItemKind::Text || item.text.isEmpty()) continue;
        const QFont& font = FontOf(item.font, item.printPoints > 0 ? item.printPoints : item.font.size);
        if (current != &font) painter.setFont(font);
        current = &font;
        painter.drawText(item.origin, item.text);
    }
    painter.restore();
}

std::vector<size_t> PageSequence(size_t pageCount, const PrintOptions& options) {
    std::vector<size_t> chosen;
    for (size_t i = 0; i < pageCount; ++i)
        if (options.ranges.isEmpty() || options.ranges.contains(int(i) + 1)) chosen.push_back(i);
    const int copies = std::max(1, options.copies);
    std::vector<size_t> sequence;
    if (options.collate) {
        for (int c = 0; c < copies; ++c) sequence.insert(sequence.end(), chosen.begin(), chosen.end());
    } else {
        for (size_t page : chosen) sequence.insert(sequence.end(), size_t(copies), page);
    }
    return sequence;
}

QPoint ShiftIntoPrintable(const Pages& pages, size_t index, const QMargins& unreachable) {
    if (index >= pages.pages.size() || unreachable.isNull()) return QPoint();
    QRect ink;
    for (const DrawnItem& item : pages.pages[index].items) {
        // Lines and frames with their pen; texts with their box.
        const int pen = item.kind == ItemKind::Text ? 0 : (15 * std::max(1, item.lineWeight) + 1) / 2;
        ink |= item.rect.normalized().adjusted(-pen, -pen, pen, pen);
    }
    if (ink.isNull()) return QPoint();
    ink.translate(pages.marginLeft, pages.marginTop);
    const QRect printable = QRect(0, 0, pages.paperWidth, pages.paperHeight) - unreachable;
    // Moves one edge inside; a page wider than the area is centred on it.
    const auto shift = [](int low, int high, int areaLow, int areaHigh) {
        if (high - low > areaHigh - areaLow) return (areaLow + areaHigh) / 2 - (low + high) / 2;
        if (low < areaLow) return areaLow - low;
        if (high > areaHigh) return areaHigh - high;
        return 0;
    };
    return QPoint(shift(ink.left(), ink.right(), printable.left(), printable.right()),
                  shift(ink.top(), ink.bottom(), printable.top(), printable.bottom()));
}

PrintOptions OptionsOf(const QPrinter& printer) {
    PrintOptions options;
    if (printer.printRange() == QPrinter::PageRange) options.ranges = printer.pageRanges();
    // A printer that makes its copies itself gets each page once.
    options.copies = printer.supportsMultipleCopies() ? 1 : printer.copyCount();
    options.collate = printer.collateCopies();
    if (printer.outputFormat() == QPrinter::NativeFormat) {
        QPageLayout layout = printer.pageLayout();
        layout.setUnits(QPageLayout::Point);
        const QMarginsF m = layout.minimumMargins() * 20;
        options.unreachable = QMargins(int(std::ceil(m.left())), int(std::ceil(m.top())), int(std::ceil(m.right())),
                                       int(std::ceil(m.bottom())));
    }
    return options;
}

Painted PaintAll(QPagedPaintDevice& device, const Pages& pages, QString* error, const PrintOptions& options,
                 const Progress& progress) {
    QPainter painter;
    if (!painter.begin(&device)) {
        if (error) *error = QStringLiteral("the output device cannot be painted on");
        return Painted::Failed;
    }
    const double dpi = device.logicalDpiX();
    const std::vector<size_t> sequence = PageSequence(pages.pages.size(), options);
    for (size_t n = 0; n < sequence.size(); ++n) {
        const size_t i = sequence[n];
        if (n > 0 && !device.newPage()) {
            if (error) *error = QStringLiteral("page %1 cannot be started").arg(i + 1);
            painter.end();
            return Painted::Failed;
        }
        if (const QPoint shift = ShiftIntoPrintable(pages, i, options.unreachable); shift.isNull()) {
            PaintPage(painter, pages, i, dpi);
        } else {
            painter.save();
            painter.translate(shift.x() * dpi / kTwipsPerInch, shift.y() * dpi / kTwipsPerInch);
            PaintPage(painter, pages, i, dpi);
            painter.restore();
        }
        if (progress && !progress(int(n + 1), int(sequence.size()))) {
            // A printer's job is cancelled: nothing of it reaches the printer.
            // A preview's pages (pictures) are left to the preview, which
            // does not show them: cancelling would free them under it.
            if (auto* printer = dynamic_cast<QPrinter*>(&device);
                printer && printer->paintEngine()->type() != QPaintEngine::Picture)
                printer->abort();
            painter.end();
            return Painted::Stopped;
        }
    }
    if (painter.end()) return Painted::All;
    if (error) *error = QStringLiteral("the output could not be finished");
    return Painted::Failed;
}

bool WritePdf(const Pages& pages, const QString& path, QString* error) {
    QPdfWriter writer(path);
    writer.setResolution(int(kTwipsPerInch));
    writer.setTitle(pages.title);
    writer.setCreator(QStringLiteral("MURV"));
    writer.setPageLayout(PageLayoutOf(pages));
    if (PaintAll(writer, pages, error) != Painted::All) {
        if (error) *error = QStringLiteral("%1: %2").arg(path, *error);
        return false;
    }
    return true;
}

QPageLayout PageLayoutOf(const Pages& pages) {
    return QPageLayout(QPageSize(QPageSize::A4),
                       pages.orientation == Orientation::Landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                       QMarginsF(0, 0, 0, 0));
}

}  // namespace report
