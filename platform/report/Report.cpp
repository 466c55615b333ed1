#include "platform/report/Report.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QTextBoundaryFinder>
#include <QtDebug>
#include <algorithm>
#include <cmath>
#include <memory>
#include <unordered_map>

#include "platform/db/Database.h"
#include "platform/report/Fonts.h"
#include "platform/ui/Formats.h"

namespace report {

namespace {

constexpr int kBandCount = 3;
constexpr double kSmallestFitPoints = 6;
// A right-aligned amount shrinks further before its box widens past the
// rule of its column: a thirteen-digit total stays inside a month column.
constexpr double kSmallestAmountPoints = 5;
// The size below which no text is made smaller.
constexpr double kTinyPoints = 1;
// Where the baseline of a text lies under the top of its em box.
constexpr double kAscentEm = 0.88;
// Room kept when a text is fitted, for the small differences between the
// metrics of layout and those of the printer.
constexpr double kFitSlack = 0.97;
// The pen of a rule of weight 1, and the room a cut text keeps from the
// rule that ends its column.
constexpr int kPenTwips = 15;
constexpr int kColumnGapTwips = 60;
// How far outside a text's box a rule still bounds its cell.
constexpr int kRuleReachTwips = 60;
// The smallest share of its size a left-aligned text too long for its cell
// prints at before it is cut.
constexpr double kSmallestLeftShare = 0.75;

int Index(Band band) { return int(band); }

// A cheap hash of a text's characters, for the short texts of a report.
struct TextHash {
    size_t operator()(const QString& text) const noexcept {
        size_t h = 14695981039346656037ull;
        for (const QChar c : text) h = (h ^ c.unicode()) * 1099511628211ull;
        return h;
    }
};

// Measures texts, each text once for a font and size.
class Widths {
public:
    double Of(const FontSpec& face, double points, const QString& text) {
        Font& font = FontOf(face, points);
        // Figures (amounts, dates, numbers) are as wide as their characters
        // side by side: the faces kern none of them and join none.
        double figures = 0;
        bool plain = true;
        for (const QChar c : text) {
            const char16_t u = c.unicode();
            if (u < u',' || u > u'9') {  // , - . / and the digits
                plain = false;
                break;
            }
            double& advance = font.figures[u - u','];
            if (advance < 0) advance = font.metrics.horizontalAdvance(c);
            figures += advance;
        }
        if (plain) return figures;
        // A text is often asked for again at once: to fit it, then to place it.
        if (&font == lastFont_ && text.constData() == lastText_.constData() && text.size() == lastText_.size())
            return lastWidth_;
        auto [it, added] = font.widths.try_emplace(text, 0.0);
        if (added) it->second = font.metrics.horizontalAdvance(text);
        lastFont_ = &font;
        lastText_ = text;
        return lastWidth_ = it->second;
    }
    // The width of an item's text at the size it prints at.
    double Of(const DrawnItem& item) {
        return Of(item.font, item.printPoints > 0 ? item.printPoints : item.font.size, item.text);
    }

private:
    struct Font {
        FontSpec face;
        double points;
        QFontMetricsF metrics;
        std::unordered_map<QString, double, TextHash> widths;
        double figures[u'9' - u',' + 1] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
        bool Is(const FontSpec& f, double p) const { return points == p && face.bold == f.bold && face.name == f.name; }
    };
    Font& FontOf(const FontSpec& face, double points) {
        if (last_ && last_->Is(face, points)) return *last_;
        for (const auto& font : fonts_)
            if (font->Is(face, points)) return *(last_ = font.get());
        fonts_.push_back(std::make_unique<Font>(Font{face, points, QFontMetricsF(TwipFont(face, points)), {}}));
        return *(last_ = fonts_.back().get());
    }
    std::vector<std::unique_ptr<Font>> fonts_;
    Font* last_ = nullptr;
    const Font* lastFont_ = nullptr;
    QString lastText_;  // kept, so that its characters are not another text's
    double lastWidth_ = 0;
};

// Shrinks a right-aligned or centred text that its box cannot hold (an
// amount down to a smaller size than other text), and further, below that
// size, when even the smallest size does not fit: the text stays whole inside
// its box, and never reaches over the rule of its column.
class Fitter {
public:
    void Fit(DrawnItem& item) {
        item.printPoints = item.font.size;
        if (!qGuiApp || item.text.isEmpty() || item.align == Align::Left) return;
        const double room = (item.rect.width() - (item.align == Align::Right ? kRightInsetTwips : 0)) * kFitSlack;
        double width = widths.Of(item.font, item.font.size, item.text);
        if (width <= room) return;
        const double smallest = item.align == Align::Right ? kSmallestAmountPoints : kSmallestFitPoints;
        double points = std::max(smallest, std::floor(item.font.size * room / width * 4) / 4);
        // Below the smallest size, in steps of a twentieth of a point (a
        // twip of height) down to what fits.
        while ((width = widths.Of(item.font, points, item.text)) > room && points > kTinyPoints)
            points = std::max(kTinyPoints, std::min(points - 0.05, std::floor(points * room / width * 20) / 20));
        item.printPoints = points;
    }

    // The width of an item's text at the size it prints at.
    double WidthOf(const DrawnItem& item) { return widths.Of(item); }

    Widths widths;
};

// Where a text is drawn: the left end of its baseline. Its em box is
// centred in its cell: the baseline lies 0.88 em below the em box's top, as
// the ideographs of the faces are drawn.
void Place(DrawnItem& item, Fitter& fitter) {
    if (item.kind != ItemKind::Text || item.text.isEmpty()) return;
    const double points = item.printPoints > 0 ? item.printPoints : item.font.size;
    const double em = std::max(1, int(std::lround(points * 20)));
    const QRectF box(item.rect);
    const QRectF cell(item.cell.isValid() ? item.cell : item.rect);
    double x = cell.left();
    if (item.align == Align::Right) x = box.right() - kRightInsetTwips - fitter.WidthOf(item);
    else if (item.align == Align::Center) x = box.center().x() - fitter.WidthOf(item) / 2;
    item.origin = QPointF(x, cell.top() + (cell.height() - em) / 2 + kAscentEm * em);
}

void Snapshot(const std::vector<Control*>& band, int bandTop, int pageNumber, Page& page, Fitter& fitter) {
    for (const Control* c : band) {
        if (!c->visible) continue;
        DrawnItem& item = page.items.emplace_back();
        item.control = c->name;
        switch (c->kind) {
        case ControlKind::Line:
            item.kind = ItemKind::Line;
            item.rect = QRect(QPoint(c->x1, bandTop + c->y1), QPoint(c->x2, bandTop + c->y2));
            item.lineWeight = c->lineWeight;
            break;
        case ControlKind::Shape:
            item.kind = ItemKind::Shape;
            item.rect = QRect(c->left, bandTop + c->top, c->width, c->height);
            item.rounded = c->rounded;
            break;
        default:
            item.kind = ItemKind::Text;
            item.rect = QRect(c->left, bandTop + c->top, c->width, c->height);
            item.text = c->kind == ControlKind::PageNumber ? QString::number(pageNumber) : c->text;
            item.font = c->font;
            item.align = c->align;
            item.caption = c->kind == ControlKind::Label;
            fitter.Fit(item);
            break;
        }
    }
}

// A rule that can bound a text: a straight line, or an edge of a frame,
// with the half of its pen.
struct Rule {
    bool vertical = false;
    int at = 0;            // x of a vertical rule, y of a horizontal one
    int from = 0, to = 0;  // the span it runs along
    int halfPen = 0;
};

void RulesOf(const Page& page, std::vector<Rule>& rules) {
    rules.clear();
    for (const DrawnItem& item : page.items) {
        const QRect& r = item.rect;
        if (item.kind == ItemKind::Line) {
            const int half = (kPenTwips * std::max(1, item.lineWeight) + 1) / 2;
            if (r.left() == r.right())
                rules.push_back({true, r.left(), std::min(r.top(), r.bottom()), std::max(r.top(), r.bottom()), half});
            else if (r.top() == r.bottom())
                rules.push_back({false, r.top(), std::min(r.left(), r.right()), std::max(r.left(), r.right()), half});
        } else if (item.kind == ItemKind::Shape) {
            const int half = (kPenTwips + 1) / 2, right = r.left() + r.width(), bottom = r.top() + r.height();
            rules.push_back({false, r.top(), r.left(), right, half});
            rules.push_back({false, bottom, r.left(), right, half});
            rules.push_back({true, r.left(), r.top(), bottom, half});
            rules.push_back({true, right, r.top(), bottom, half});
        }
    }
}

// The longest start of a text, in whole characters, that is no wider than
// room (the width of a start grows with its length).
QString CutToFit(DrawnItem& item, double room, Fitter& fitter) {
    const QString whole = item.text;
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, whole);
    std::vector<qsizetype> ends;
    for (qsizetype end = graphemes.toNextBoundary(); end > 0; end = graphemes.toNextBoundary()) ends.push_back(end);
    size_t fits = 0, tooWide = ends.size();  // ends[fits - 1] fits (none when 0); ends[tooWide] does not
    while (fits < tooWide) {
        const size_t middle = fits + (tooWide - fits + 1) / 2;
        item.text = whole.left(ends[middle - 1]);
        if (fitter.WidthOf(item) > room) tooWide = middle - 1;
        else fits = middle;
    }
    return fits ? whole.left(ends[fits - 1]) : QString();
}

// A left-aligned field's text wider than its cell is made smaller, down to
// three quarters of its size (not under the smallest size, unless it was
// smaller); then cut to whole characters: no glyph is ever cut through.
void FitIntoCell(DrawnItem& item, Fitter& fitter) {
    if (item.align != Align::Left || item.caption || !qGuiApp || fitter.WidthOf(item) <= item.cell.width()) return;
    const double room = item.cell.width();
    const double smallest = std::min(item.font.size, std::max(kSmallestFitPoints, item.font.size * kSmallestLeftShare));
    item.printPoints = std::max(smallest, std::floor(item.font.size * room / fitter.WidthOf(item) * 4) / 4);
    if (fitter.WidthOf(item) > room) item.text = CutToFit(item, room, fitter);
}

// What lies across which heights of a page, so that a text meets only the
// rules and texts near its row: each entry is kept in every band of the
// page's height that its span [from, to] crosses.
class Near {
public:
    void Clear() {
        asked_ = false;
        spans_.clear();
        for (auto& band : bands_) band.clear();
    }
    void Add(int from, int to) { spans_.push_back({std::min(from, to), std::max(from, to)}); }
    // Sorts the spans added since Clear into bands.
    void Index() {
        if (spans_.empty()) return;
        top_ = spans_.front().first;
        int bottom = top_;
        for (const auto& [from, to] : spans_) {
            top_ = std::min(top_, from);
            bottom = std::max(bottom, to);
        }
        const size_t count = size_t(BandOf(bottom)) + 1;
        if (bands_.size() < count) bands_.resize(count);
        for (size_t i = 0; i < spans_.size(); ++i)
            for (int band = BandOf(spans_[i].first); band <= BandOf(spans_[i].second); ++band)
                bands_[size_t(band)].push_back(int(i));
    }
    // The entries whose spans may cross [from, to], in the order they were added, each once.
    const std::vector<int>& Across(int from, int to) {
        // The texts of a row ask for the same heights one after the other.
        if (asked_ && from == askedFrom_ && to == askedTo_) return found_;
        asked_ = true;
        askedFrom_ = from;
        askedTo_ = to;
        found_.clear();
        if (spans_.empty() || to < top_) return found_;
        const int last = std::min(BandOf(to), int(bands_.size()) - 1);
        for (int band = std::max(0, BandOf(from)); band <= last; ++band)
            found_.insert(found_.end(), bands_[size_t(band)].begin(), bands_[size_t(band)].end());
        std::sort(found_.begin(), found_.end());
        found_.erase(std::unique(found_.begin(), found_.end()), found_.end());
        return found_;
    }

private:
    static constexpr int kBandTwips = 512;
    int BandOf(int y) const { return (y - top_) / kBandTwips; }

    std::vector<std::pair<int, int>> spans_;
    std::vector<std::vector<int>> bands_;
    std::vector<int> found_;
    int top_ = 0;
    bool asked_ = false;  // found_ holds what lies across [askedFrom_, askedTo_]
    int askedFrom_ = 0, askedTo_ = 0;
};

// Sets the cell of every text of a page: its box, each of whose top and
// bottom is moved to the nearest rule that crosses the box on that side of
// its middle or runs just outside it (the rules of its row). A left-aligned
// text also ends before a rule or the box of another text that its box
// reaches on the right; a field's text that does not fit there is made
// smaller, then cut.
class Cells {
public:
    void Set(Page& page, Fitter& fitter) {
        RulesOf(page, rules_);
        nearRules_.Clear();
        for (const Rule& rule : rules_)
            if (rule.vertical) nearRules_.Add(rule.from, rule.to);
            else nearRules_.Add(rule.at, rule.at);
        nearRules_.Index();
        texts_.clear();
        nearTexts_.Clear();
        for (size_t i = 0; i < page.items.size(); ++i)
            if (const DrawnItem& item = page.items[i]; item.kind == ItemKind::Text) {
                texts_.push_back(&item);
                nearTexts_.Add(item.rect.top(), item.rect.bottom());
            }
        nearTexts_.Index();
        for (DrawnItem& item : page.items) {
            if (item.kind != ItemKind::Text) continue;
            const QRect& r = item.rect;
            int left = r.left(), right = r.left() + r.width(), top = r.top(), bottom = r.top() + r.height();
            const int middle = (top + bottom) / 2;
            // Nothing beyond these heights can bound the cell.
            const int reachFrom = top - kRuleReachTwips, reachTo = bottom + kRuleReachTwips;
            const std::vector<int>& near = nearRules_.Across(reachFrom, reachTo);
            const Rule* above = nullptr;
            const Rule* below = nullptr;
            for (const int i : near) {
                const Rule& rule = rules_[size_t(i)];
                if (rule.vertical || rule.to <= left || rule.from >= right) continue;
                if (rule.at < middle && rule.at > top - kRuleReachTwips && (!above || rule.at > above->at))
                    above = &rule;
                if (rule.at >= middle && rule.at < bottom + kRuleReachTwips && (!below || rule.at < below->at))
                    below = &rule;
            }
            if (above) top = above->at + above->halfPen;
            if (below) bottom = below->at - below->halfPen;
            if (item.align == Align::Left) {
                for (const int i : near)
                    if (const Rule& rule = rules_[size_t(i)];
                        rule.vertical && rule.at > left && rule.at < right && rule.to > top && rule.from < bottom)
                        right = std::min(right, rule.at - rule.halfPen - kColumnGapTwips);
                // Nor does it run into the box of the next text on its line.
                for (const int i : nearTexts_.Across(reachFrom, reachTo))
                    if (const DrawnItem& next = *texts_[size_t(i)];
                        next.rect.left() > left && next.rect.left() < right && next.rect.top() < bottom &&
                        next.rect.bottom() > top)
                        right = std::min(right, next.rect.left() - kColumnGapTwips);
            }
            item.cell = QRect(left, top, std::max(0, right - left), std::max(0, bottom - top));
            FitIntoCell(item, fitter);
            Place(item, fitter);
        }
    }

private:
    std::vector<Rule> rules_;
    std::vector<const DrawnItem*> texts_;
    Near nearRules_, nearTexts_;
};

}  // namespace

// ---------------------------------------------------------------- reading

namespace {

// Reads a whole table; of its fields only those that `wanted` names (case
// aside), or every field without it: the others stay Null.
Rows ReadFields(const QString& databasePath, const QString& table, const QStringList* wanted) {
    Rows rows;
    db::Database database;
    if (!database.Open(databasePath)) {
        rows.error = database.LastError();
        return rows;
    }
    db::Recordset rs = database.OpenRecordset(QStringLiteral("select * from [") + table + QStringLiteral("]"));
    if (!rs.IsOpen()) {
        rows.error = database.LastError().isEmpty() ? rs.LastError() : database.LastError();
        if (rows.error.isEmpty()) rows.error = QStringLiteral("the table %1 cannot be read").arg(table);
        return rows;
    }
    std::vector<int> read;
    for (int i = 0; i < rs.FieldCount(); ++i) {
        rows.fields << rs.FieldName(i);
        if (!wanted || wanted->contains(rows.fields.back(), Qt::CaseInsensitive)) read.push_back(i);
    }
    for (; !rs.IsEOF(); rs.MoveNext()) {
        std::vector<QVariant>& row = rows.values.emplace_back(size_t(rs.FieldCount()));
        for (const int i : read) row[size_t(i)] = rs.Value(i);
    }
    return rows;
}

}  // namespace

Rows ReadTable(const QString& databasePath, const QString& table) { return ReadFields(databasePath, table, nullptr); }

// ---------------------------------------------------------------- the report

Report::Report(QString title) : title_(std::move(title)) {}
Report::~Report() = default;

void Report::SetMargins(int left, int top, int right, int bottom) {
    marginLeft_ = left;
    marginTop_ = top;
    marginRight_ = right;
    marginBottom_ = bottom;
}

void Report::SetBandHeight(Band band, int twips) { heights_[Index(band)] = std::max(0, twips); }
int Report::BandHeight(Band band) const { return heights_[Index(band)]; }

void Report::BindData(const QString& databasePath, const QString& table) {
    databasePath_ = databasePath;
    table_ = table;
}

Control& Report::Add(Band band, Control control) {
    controls_.push_back(std::move(control));
    bands_[Index(band)].push_back(&controls_.back());
    return controls_.back();
}

Control& Report::AddLabel(Band band, const QString& name, const QString& caption, QRect twips, FontSpec font,
                          Align align) {
    Control c;
    c.name = name;
    c.kind = ControlKind::Label;
    c.Move(twips.x(), twips.y(), twips.width(), twips.height());
    c.text = caption;
    c.font = std::move(font);
    c.align = align;
    return Add(band, std::move(c));
}

Control& Report::AddField(Band band, const QString& name, const QString& dataField, QRect twips, FontSpec font,
                          Align align, const QString& outputFormat) {
    Control& c = AddLabel(band, name, QString(), twips, std::move(font), align);
    c.kind = ControlKind::Field;
    c.dataField = dataField;
    c.outputFormat = outputFormat;
    return c;
}

Control& Report::AddPageNumber(Band band, const QString& name, QRect twips, FontSpec font, Align align) {
    Control& c = AddLabel(band, name, QString(), twips, std::move(font), align);
    c.kind = ControlKind::PageNumber;
    return c;
}

Control& Report::AddPageCount(Band band, const QString& name, QRect twips, FontSpec font, Align align) {
    Control& c = AddLabel(band, name, QString(), twips, std::move(font), align);
    c.kind = ControlKind::PageCount;
    return c;
}

Control& Report::AddLine(Band band, const QString& name, int x1, int y1, int x2, int y2, int weight) {
    Control c;
    c.name = name;
    c.kind = ControlKind::Line;
    c.SetLine(x1, y1, x2, y2);
    c.lineWeight = weight;
    return Add(band, std::move(c));
}

Control& Report::AddShape(Band band, const QString& name, QRect twips, bool rounded) {
    Control c;
    c.name = name;
    c.kind = ControlKind::Shape;
    c.Move(twips.x(), twips.y(), twips.width(), twips.height());
    c.rounded = rounded;
    return Add(band, std::move(c));
}

Control* Report::Find(const QString& name) {
    for (Control& c : controls_)
        if (c.name == name) return &c;
    return nullptr;
}

const Pages& Report::Run(const Progress& progress) {
    if (started_) return pages_;
    started_ = true;
    ReportStart();
    // The fields the report shows are all it reads.
    QStringList shown;
    for (const Control& c : controls_)
        if (c.kind == ControlKind::Field && !c.dataField.isEmpty()) shown << c.dataField;
    const Rows rows = ReadFields(databasePath_, table_, &shown);
    if (!rows.error.isEmpty()) {
        pages_ = Pages();
        pages_.title = title_;
        // The caller tells the user and logs it.
        pages_.error = QStringLiteral("%1 (%2): %3").arg(table_, databasePath_, rows.error);
        return pages_;
    }
    pages_ = Layout(*this, rows, progress);
    // A stopped run is made again by the next one.
    if (pages_.stopped) started_ = false;
    return pages_;
}

void Report::Restart() {
    started_ = false;
    pages_ = Pages();
}

// ---------------------------------------------------------------- layout

QString BoundText(const QVariant& value, const QString& outputFormat) {
    if (value.isNull() || !value.isValid()) return QString();
    switch (value.typeId()) {
    case QMetaType::Bool:
        return ui::FormatNumber(value.toBool() ? -1 : 0, outputFormat.isEmpty() ? QStringLiteral("0") : outputFormat);
    case QMetaType::QDate:
        return ui::FormatDate(value.toDate(), outputFormat.isEmpty() ? QStringLiteral("yyyy/mm/dd") : outputFormat);
    case QMetaType::QString: return value.toString();
    default:
        if (!outputFormat.isEmpty()) return ui::FormatNumber(value, outputFormat);
        return value.toString();
    }
}

namespace {

Pages Stopped(Pages& pages) {
    pages.pages.clear();
    pages.stopped = true;
    return std::move(pages);
}

}  // namespace

Pages Layout(Report& report, const Rows& rows, const Progress& progress) {
    Pages out;
    out.title = report.title_;
    out.orientation = report.orientation_;
    const bool landscape = report.orientation_ == Orientation::Landscape;
    out.paperWidth = landscape ? kA4LongTwips : kA4ShortTwips;
    out.paperHeight = landscape ? kA4ShortTwips : kA4LongTwips;
    out.marginLeft = report.marginLeft_;
    out.marginTop = report.marginTop_;
    out.marginRight = report.marginRight_;
    out.marginBottom = report.marginBottom_;
    const int bodyHeight = out.paperHeight - out.marginTop - out.marginBottom;

    // Where each bound control finds its value in a row, and the texts of
    // the dates it has shown (the dates of a table repeat).
    struct Bound {
        Control* c;
        int column;
        std::unordered_map<qint64, QString> dates;
    };
    std::vector<Bound> bound;
    for (int b = 0; b < kBandCount; ++b)
        for (Control* c : report.bands_[b]) {
            if (c->kind != ControlKind::Field || c->dataField.isEmpty()) continue;
            int column = -1;
            for (int i = 0; i < rows.fields.size() && column < 0; ++i)
                if (rows.fields[i].compare(c->dataField, Qt::CaseInsensitive) == 0) column = i;
            if (column < 0)
                qWarning().noquote() << "report" << report.title_ << ": the table has no field" << c->dataField;
            bound.push_back({c, column, {}});
        }
    const auto bindRow = [&](const std::vector<QVariant>* row) {
        for (auto& [c, column, dates] : bound) {
            c->value = row && column >= 0 ? (*row)[size_t(column)] : QVariant();
            if (c->value.typeId() != QMetaType::QDate) {
                c->text = BoundText(c->value, c->outputFormat);
                continue;
            }
            auto [it, added] = dates.try_emplace(c->value.toDate().toJulianDay());
            if (added) it->second = BoundText(c->value, c->outputFormat);
            c->text = it->second;
        }
    };

    Fitter fitter;
    Cells cells;
    int y = 0;
    int footerTop = bodyHeight;
    const auto endPage = [&] {
        Page& page = out.pages.back();
        Snapshot(report.bands_[Index(Band::PageFooter)], footerTop, int(out.pages.size()), page, fitter);
        cells.Set(page, fitter);
    };
    const auto newPage = [&] {
        if (!out.pages.empty()) endPage();
        // A page holds about what the one before it held.
        const size_t items = out.pages.empty() ? 0 : out.pages.back().items.size();
        out.pages.emplace_back().items.reserve(items);
        report.PageHeaderFormat();
        Snapshot(report.bands_[Index(Band::PageHeader)], 0, int(out.pages.size()), out.pages.back(), fitter);
        y = report.BandHeight(Band::PageHeader);
        footerTop = bodyHeight - report.BandHeight(Band::PageFooter);
    };

    if (!rows.values.empty()) bindRow(&rows.values.front());
    newPage();
    // The pages to come, as the first page's bands count them (the count
    // grows where rows take more room).
    const int rowsPerPage = std::max(1, (footerTop - y) / std::max(1, report.BandHeight(Band::Detail)));
    const int estimate = int((rows.values.size() + size_t(rowsPerPage) - 1) / size_t(rowsPerPage));
    const auto stopped = [&] {
        const int done = int(out.pages.size()) - 1;
        return progress && !progress(done, std::max(estimate, done + 1));
    };
    if (stopped()) return Stopped(out);
    for (const auto& row : rows.values) {
        bindRow(&row);
        report.DetailFormat();
        int height = report.BandHeight(Band::Detail);
        // A row that does not fit goes to the next page, unless it is the
        // first row of its page (a band higher than the page is cut).
        if (y + height > footerTop && y > report.BandHeight(Band::PageHeader)) {
            newPage();
            if (stopped()) return Stopped(out);
            // The page header's event may have written the row's fields:
            // the row is bound and formatted again under its new page.
            bindRow(&row);
            report.DetailFormat();
            height = report.BandHeight(Band::Detail);
        }
        Snapshot(report.bands_[Index(Band::Detail)], y, int(out.pages.size()), out.pages.back(), fitter);
        y += height;
    }
    endPage();
    if (progress && !progress(int(out.pages.size()), int(out.pages.size()))) return Stopped(out);

    // The page count is known only now.
    std::vector<QString> countNames;
    for (int b = 0; b < kBandCount; ++b)
        for (const Control* c : report.bands_[b])
            if (c->kind == ControlKind::PageCount) countNames.push_back(c->name);
    if (countNames.empty()) return out;
    const QString count = QString::number(out.pages.size());
    for (Page& page : out.pages)
        for (DrawnItem& item : page.items)
            if (item.kind == ItemKind::Text &&
                std::find(countNames.begin(), countNames.end(), item.control) != countNames.end()) {
                item.text = count;
                fitter.Fit(item);
                FitIntoCell(item, fitter);
                Place(item, fitter);
            }
    return out;
}

// ---------------------------------------------------------------- dump

QString Dump(const DrawnItem& item) {
    const QRect& r = item.rect;
    switch (item.kind) {
    case ItemKind::Line:
        return QStringLiteral("line %1 (%2,%3)-(%4,%5) w%6")
            .arg(item.control)
            .arg(r.left())
            .arg(r.top())
            .arg(r.right())
            .arg(r.bottom())
            .arg(item.lineWeight);
    case ItemKind::Shape:
        return QStringLiteral("shape %1 [%2,%3 %4x%5]%6")
            .arg(item.control)
            .arg(r.left())
            .arg(r.top())
            .arg(r.width())
            .arg(r.height())
            .arg(item.rounded ? QStringLiteral(" rounded") : QString());
    case ItemKind::Text: break;
    }
    const char* align = item.align == Align::Left ? "left" : item.align == Align::Right ? "right" : "center";
    const QString size = item.printPoints == item.font.size || item.printPoints == 0
                             ? QString::number(item.font.size)
                             : QStringLiteral("%1>%2").arg(item.font.size).arg(item.printPoints);
    return QStringLiteral("text %1 [%2,%3 %4x%5] %6 %7pt%8 %9 \"%10\" at (%11,%12)")
        .arg(item.control)
        .arg(r.left())
        .arg(r.top())
        .arg(r.width())
        .arg(r.height())
        .arg(item.font.name)
        .arg(size)
        .arg(item.font.bold ? QStringLiteral(" bold") : QString())
        .arg(QLatin1String(align))
        .arg(item.text)
        .arg(item.origin.x(), 0, 'f', 2)
        .arg(item.origin.y(), 0, 'f', 2);
}

QString Dump(const Pages& pages) {
    QString out;
    if (!pages.error.isEmpty()) out += QStringLiteral("error: ") + pages.error + u'\n';
    for (size_t i = 0; i < pages.pages.size(); ++i) {
        out += QStringLiteral("page %1/%2\n").arg(i + 1).arg(pages.pages.size());
        for (const DrawnItem& item : pages.pages[i].items) out += Dump(item) + u'\n';
    }
    return out;
}

std::vector<const DrawnItem*> ItemsOf(const Page& page, const QString& control) {
    std::vector<const DrawnItem*> found;
    for (const DrawnItem& item : page.items)
        if (item.control == control) found.push_back(&item);
    return found;
}

QStringList TextsOf(const Page& page, const QString& control) {
    QStringList texts;
    for (const DrawnItem& item : page.items)
        if (item.control == control) texts << item.text;
    return texts;
}

}  // namespace report
