// The printed reports over full work tables:
//  - laying out the expense list of a book with 50,000 lines in one year,
//    1,021 pages (reading the table included), with its raw twin (the
//    table's select);
//  - writing it as a PDF, and painting every page as the preview does (on a
//    picture each), each with its floor as raw twin: the same texts, rules
//    and frames at the same places, drawn by plain painter calls on the same
//    device, without the report;
//  - opening its preview until the first page is shown, and paging in the
//    open preview (the next page; the last page and back to the first);
//  - the monthly table of 300 rows as a PDF.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QPainter>
#include <QPdfWriter>
#include <QPicture>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QTemporaryDir>
#include <map>
#include <tuple>

#include "core/ModMurv.h"
#include "core/Schema.h"
#include "platform/report/Fonts.h"
#include "platform/report/Paint.h"
#include "platform/report/PrintService.h"
#include "reports/Reports.h"
#include "tests/bench/BenchMain.h"
#include "tests/bench/SmokeRun.h"
#include "tests/bench/SqliteTwin.h"

namespace {

// A book of 50,000 lines in one year: 1,021 pages of the list.
const int kListLines = bench::BookLines(50000);

struct Folder {
    QTemporaryDir dir;
    Folder() {
        QString error;
        core::MakeDataFolder(dir.path(), nullptr, &error);
        ModMurv::WorkFilePath = dir.filePath(core::kWorkFileName);
        db::Database work;
        // Setup: a step that fails shows in what the run then measures.
        (void)work.Open(ModMurv::WorkFilePath);
        (void)work.ExecuteNative(
            QStringLiteral("INSERT INTO w経費一覧印刷 (チェック, 行番号, 日付, 取引先名, 金額, 科目) "
                           "WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n WHERE x < %1) "
                           "SELECT 0, x, date('2026-04-01', '+' || (x % 365) || ' days'), '取引先' || (x % 300), "
                           "1000 + x * 37, '科目' || (x % 40) FROM n")
                .arg(kListLines));
        // Setup: a step that fails shows in what the run then measures.
        (void)work.ExecuteNative(QStringLiteral(
            "INSERT INTO w月別経費 (取引先名, 科目, 合計, 金額1, 金額2, 金額3, 金額4, 金額5, 金額6, 金額7, 金額8, "
            "金額9, 金額10, 金額11, 金額12, 順位) "
            "WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n WHERE x < 300) "
            "SELECT '取引先' || x, '科目の名前' || x, x * 120000, x * 10000, x * 10000, 0, x * 10000, x * 10000, "
            "x * 10000, x * 10000, x * 10000, x * 10000, x * 10000, x * 10000, x * 10000, x FROM n"));
        ModMurv::PrnDateFrom = QDate(2026, 4, 1);
        ModMurv::PrnDateTo = QDate(2027, 3, 31);
        ModMurv::PrnTotal = 123456789;
        ModMurv::PrnCount = kListLines;
        ModMurv::PrnRankKind = QStringLiteral("科目別");
    }
    QString Pdf() const { return dir.filePath(QStringLiteral("out.pdf")); }
};

Folder& Data() {
    static Folder folder;
    return folder;
}

void BM_ExpenseListLayout(benchmark::State& state, bool raw) {
    Data();
    bench::Measure(state, raw, nullptr, [] {
        reports::rpt経費一覧 r;
        benchmark::DoNotOptimize(r.Run().pages.size());
    });
}
BENCHMARK_CAPTURE(BM_ExpenseListLayout, layer, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ExpenseListLayout, raw, true)->Unit(benchmark::kMillisecond);

void BM_ExpenseListPdf(benchmark::State& state) {
    for (auto _ : state) {
        reports::rpt経費一覧 r;
        QString error;
        if (!report::WritePdf(r.Run(), Data().Pdf(), &error)) state.SkipWithError(error.toStdString().c_str());
    }
}
BENCHMARK(BM_ExpenseListPdf)->Unit(benchmark::kMillisecond);

// What the list's pages draw, as plain painter calls: frames, rules, and
// each text at the point the layout placed it, in its font. Made once,
// outside the floor's timing.
struct PlainPage {
    std::vector<std::pair<QRect, bool>> frames;  // rounded or not
    std::vector<std::pair<QPoint, QPoint>> rules;
    struct Text {
        QPointF at;
        int font = 0;
        QString text;
    };
    std::vector<Text> texts;
};
struct PlainPages {
    report::Pages laid;  // its page set-up
    std::vector<QFont> fonts;
    std::vector<PlainPage> pages;
};

const PlainPages& ListAsPlainCalls() {
    static const PlainPages plain = [] {
        PlainPages out;
        Data();
        reports::rpt経費一覧 r;
        const report::Pages& pages = r.Run();
        out.laid.orientation = pages.orientation;
        out.laid.marginLeft = pages.marginLeft;
        out.laid.marginTop = pages.marginTop;
        std::map<std::tuple<QString, double, bool>, int> fontIndex;
        for (const report::Page& page : pages.pages) {
            PlainPage& p = out.pages.emplace_back();
            for (const report::DrawnItem& item : page.items) {
                if (item.kind == report::ItemKind::Shape) p.frames.emplace_back(item.rect, item.rounded);
                else if (item.kind == report::ItemKind::Line)
                    p.rules.emplace_back(item.rect.topLeft(), item.rect.bottomRight());
                else if (!item.text.isEmpty()) {
                    const double points = item.printPoints > 0 ? item.printPoints : item.font.size;
                    const auto key = std::make_tuple(item.font.name, points, item.font.bold);
                    auto it = fontIndex.find(key);
                    if (it == fontIndex.end()) {
                        it = fontIndex.emplace(key, int(out.fonts.size())).first;
                        out.fonts.push_back(report::TwipFont(item.font, points));
                    }
                    p.texts.push_back({item.origin, it->second, item.text});
                }
            }
        }
        return out;
    }();
    return plain;
}

// Draws the plain pages on a painter at 1440 dpi; newPage starts each page after the first.
template <class NewPage>
void PaintPlain(QPainter& painter, const PlainPages& plain, NewPage newPage) {
    for (size_t i = 0; i < plain.pages.size(); ++i) {
        if (i > 0) newPage(painter);
        const PlainPage& page = plain.pages[i];
        painter.save();
        painter.translate(plain.laid.marginLeft, plain.laid.marginTop);
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.setPen(QPen(Qt::black, 15));
        painter.setBrush(Qt::white);
        for (const auto& [r, rounded] : page.frames)
            if (rounded) painter.drawRoundedRect(r, 90, 90);
            else painter.drawRect(r);
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(Qt::black, 15, Qt::SolidLine, Qt::FlatCap));
        for (const auto& [from, to] : page.rules) painter.drawLine(from, to);
        painter.setPen(Qt::black);
        int font = -1;
        for (const PlainPage::Text& t : page.texts) {
            if (t.font != font) painter.setFont(plain.fonts[size_t(font = t.font)]);
            painter.drawText(t.at, t.text);
        }
        painter.restore();
    }
}

void BM_ExpenseListPdf_Raw(benchmark::State& state) {
    const PlainPages& plain = ListAsPlainCalls();
    for (auto _ : state) {
        QPdfWriter writer(Data().Pdf());
        writer.setResolution(1440);
        writer.setTitle(QStringLiteral("経費一覧"));
        writer.setCreator(QStringLiteral("MURV"));
        writer.setPageLayout(report::PageLayoutOf(plain.laid));
        QPainter painter(&writer);
        PaintPlain(painter, plain, [&writer](QPainter&) { writer.newPage(); });
    }
}
BENCHMARK(BM_ExpenseListPdf_Raw)->Unit(benchmark::kMillisecond);

// Every page painted on a picture of its own, as the preview keeps them: the
// preview's painting step, over pages laid out before it opens (the layout
// is a step of its own, with its own benchmark above).
void BM_ExpenseListPreviewPaint(benchmark::State& state) {
    Data();
    reports::rpt経費一覧 r;
    const report::Pages& pages = r.Run();
    for (auto _ : state) {
        std::vector<QPicture> pictures(pages.pages.size());
        for (size_t i = 0; i < pages.pages.size(); ++i) {
            QPainter painter(&pictures[i]);
            report::PaintPage(painter, pages, i, 1440);
        }
        benchmark::DoNotOptimize(pictures.back().size());
    }
}
BENCHMARK(BM_ExpenseListPreviewPaint)->Unit(benchmark::kMillisecond);

void BM_ExpenseListPreviewPaint_Raw(benchmark::State& state) {
    const PlainPages& plain = ListAsPlainCalls();
    for (auto _ : state) {
        std::vector<QPicture> pictures(plain.pages.size());
        size_t next = 0;
        QPainter painter(&pictures[next]);
        PaintPlain(painter, plain, [&](QPainter& p) {
            p.end();
            p.begin(&pictures[++next]);
        });
        painter.end();
        benchmark::DoNotOptimize(pictures.back().size());
    }
}
BENCHMARK(BM_ExpenseListPreviewPaint_Raw)->Unit(benchmark::kMillisecond);

// Opens the list's preview and paints it as shown; nullptr when none opens.
QPrintPreviewDialog* OpenListPreview(report::QtPrintService& qt) {
    reports::rpt経費一覧 r;
    QString error;
    qt.Preview(std::make_shared<const report::Pages>(r.Run()), &error);
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* d = qobject_cast<QPrintPreviewDialog*>(w); d && d->isVisible()) {
            d->grab();
            return d;
        }
    return nullptr;
}

void ClosePreview(QPrintPreviewDialog* dialog) {
    if (dialog) dialog->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void BM_ExpenseListPreviewFirstPage(benchmark::State& state) {
    Data();
    report::QtPrintService qt;
    for (auto _ : state) {
        QPrintPreviewDialog* dialog = OpenListPreview(qt);
        state.PauseTiming();
        if (!dialog) state.SkipWithError("no preview");
        ClosePreview(dialog);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ExpenseListPreviewFirstPage)->Unit(benchmark::kMillisecond);

// A page turned in the open preview and painted as shown: the next one, or
// the last one (and the first again on the next turn).
void BM_ExpenseListPreviewPaging(benchmark::State& state, bool toEnd) {
    Data();
    report::QtPrintService qt;
    QPrintPreviewDialog* dialog = OpenListPreview(qt);
    auto* preview = dialog ? dialog->findChild<QPrintPreviewWidget*>() : nullptr;
    if (!preview) state.SkipWithError("no preview");
    for (auto _ : state) {
        if (!preview) continue;
        const int count = preview->pageCount(), at = preview->currentPage();
        preview->setCurrentPage(toEnd ? (at == 1 ? count : 1) : at % count + 1);
        dialog->grab();
    }
    ClosePreview(dialog);
}
BENCHMARK_CAPTURE(BM_ExpenseListPreviewPaging, next, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ExpenseListPreviewPaging, last, true)->Unit(benchmark::kMillisecond);

void BM_MonthTablePdf300(benchmark::State& state) {
    for (auto _ : state) {
        reports::rpt月別経費一覧 r;
        QString error;
        if (!report::WritePdf(r.Run(), Data().Pdf(), &error)) state.SkipWithError(error.toStdString().c_str());
    }
}
BENCHMARK(BM_MonthTablePdf300)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return bench::RunScreenBenchmarks(argc, argv); }
