#include "Vornabel/App/Controls/FocusRoad.hpp"

#include <QCoreApplication>
#include <QHash>
#include <QKeyEvent>
#include <QQuickWindow>
#include <QTimer>
#include <QtQml/qqml.h>
#include <algorithm>
#include <cmath>
#include <functional>
#include <numeric>
#include <utility>

namespace vornabel {
// Helpers carry the file's name: the batch build compiles files together.
namespace {

// Room kept around a control brought into view, so its ring shows too.
constexpr double kRoadRevealMargin = 12;

bool roadIsScrollArea(const QQuickItem* item) { return item && item->inherits("QQuickFlickable"); }

bool roadIsTextInput(const QQuickItem* item) {
    return item && (item->inherits("QQuickTextInput") || item->inherits("QQuickTextEdit"));
}

QQuickItem* roadScrollContent(const QQuickItem* area) { return area->property("contentItem").value<QQuickItem*>(); }

QQuickItem* roadCurrentPage(const QQuickItem* stack) { return stack->property("currentItem").value<QQuickItem*>(); }

bool roadIsShownBranch(const QQuickItem* item) { return item->isVisible() && item->opacity() >= 0.01; }

// The item's box in the content of a scrolling area, or in the window without one.
QRectF roadBoxIn(const QQuickItem* item, const QQuickItem* area) {
    const QRectF own(0, 0, item->width(), item->height());
    if (area)
        if (QQuickItem* content = roadScrollContent(area)) return item->mapRectToItem(content, own);
    return item->mapRectToScene(own);
}

// The outermost scrolling area between `context` (exclusive) and the item, or null.
QQuickItem* roadAreaBelow(const QQuickItem* item, const QQuickItem* context) {
    QQuickItem* found = nullptr;
    for (QQuickItem* p = item->parentItem(); p && p != context; p = p->parentItem())
        if (roadIsScrollArea(p)) found = p;
    return found;
}

// Reading order where each scrolling area is one block standing where the area does,
// its content read in its own order whatever it is scrolled to.
void roadOrderWithin(const QQuickItem* context, const QList<QQuickItem*>& items, QList<QQuickItem*>& out) {
    struct Unit {
        QQuickItem* item = nullptr;
        QQuickItem* area = nullptr;
        QList<QQuickItem*> inside;
    };
    std::vector<Unit> units;
    std::vector<QRectF> boxes;
    QHash<const QQuickItem*, std::size_t> unitOfArea;
    for (QQuickItem* item : items) {
        QQuickItem* area = roadAreaBelow(item, context);
        if (!area) {
            units.push_back({item, nullptr, {}});
            boxes.push_back(roadBoxIn(item, context));
            continue;
        }
        if (const auto it = unitOfArea.constFind(area); it != unitOfArea.cend()) {
            units[*it].inside << item;
            continue;
        }
        unitOfArea.insert(area, units.size());
        units.push_back({nullptr, area, {item}});
        boxes.push_back(roadBoxIn(area, context));
    }
    for (const std::size_t i : FocusRoad::readingOrder(boxes)) {
        if (units[i].area) roadOrderWithin(units[i].area, units[i].inside, out);
        else out << units[i].item;
    }
}

// Positioners and layouts place their children when the window polishes them, before
// the next frame; the road reads their places at once, so it has them placed first.
void roadPolishAround(const QList<QQuickItem*>& items) {
    QHash<QQuickItem*, int> depthOf;
    for (QQuickItem* item : items) {
        int depth = 0;
        for (QQuickItem* p = item->parentItem(); p; p = p->parentItem()) ++depth;
        for (QQuickItem* p = item; p && !depthOf.contains(p); p = p->parentItem()) depthOf.insert(p, depth--);
    }
    std::vector<std::pair<int, QQuickItem*>> deepestFirst;
    deepestFirst.reserve(static_cast<std::size_t>(depthOf.size()));
    for (auto it = depthOf.cbegin(); it != depthOf.cend(); ++it) deepestFirst.emplace_back(it.value(), it.key());
    std::stable_sort(deepestFirst.begin(), deepestFirst.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    for (const auto& [depth, item] : deepestFirst) item->ensurePolished();
}

// A control that would take the focus by Tab but is off, while it shows.
bool roadIsOffStop(const QQuickItem* item) {
    if (!item || !item->window() || !item->activeFocusOnTab() || !item->isVisible() || item->isEnabled()) return false;
    if (item->width() <= 0 || item->height() <= 0) return false;
    for (const QQuickItem* p = item; p; p = p->parentItem())
        if (p->opacity() < 0.01) return false;
    return true;
}

void roadCollect(QQuickItem* item, QList<QQuickItem*>& out, bool (*take)(const QQuickItem*)) {
    if (!roadIsShownBranch(item)) return;
    // The window's menu bar is reached by its own keys, as on every desktop.
    if (item->inherits("QQuickMenuBar")) return;
    if (take(item)) out << item;
    // Pages under the top of a stack are out of reach even while one slides away.
    if (item->inherits("QQuickStackView")) {
        if (QQuickItem* page = roadCurrentPage(item)) roadCollect(page, out, take);
        return;
    }
    for (QQuickItem* child : item->childItems()) roadCollect(child, out, take);
}

void roadCollectStops(QQuickItem* item, QList<QQuickItem*>& out) { roadCollect(item, out, &FocusRoad::isStop); }

// Whether two boxes stand in the same place: each holds the other's middle.
bool roadSamePlace(const QRectF& a, const QRectF& b) { return a.contains(b.center()) && b.contains(a.center()); }

QRectF roadSceneBox(const QQuickItem* item) { return item->mapRectToScene(QRectF(0, 0, item->width(), item->height())); }

// Among the stops, the one after a control gone from `place` in reading order, or the
// one before it at the end; null without stops.
QQuickItem* roadNextToPlace(const QList<QQuickItem*>& stops, const QRectF& place) {
    if (stops.isEmpty()) return nullptr;
    std::vector<QRectF> boxes;
    boxes.reserve(static_cast<std::size_t>(stops.size()) + 1);
    for (const QQuickItem* stop : stops) boxes.push_back(roadSceneBox(stop));
    boxes.push_back(place);
    const std::vector<std::size_t> order = FocusRoad::readingOrder(boxes);
    const auto lost = std::find(order.begin(), order.end(), boxes.size() - 1);
    const auto after = std::next(lost);
    const std::size_t pick = after != order.end() ? *after : (lost != order.begin() ? *std::prev(lost) : 0);
    return stops[static_cast<qsizetype>(pick)];
}

// Among the stops, the one after an off or hidden control in Tab order, which reads a
// scrolling area as one block, or the one before it at the end; null without stops.
QQuickItem* roadStopAfter(QQuickItem* control, const QList<QQuickItem*>& stops) {
    QList<QQuickItem*> ordered;
    roadOrderWithin(nullptr, QList<QQuickItem*>(stops) << control, ordered);
    const qsizetype at = ordered.indexOf(control);
    return ordered.value(at + 1 < ordered.size() ? at + 1 : at - 1);
}

// Whether the item stands under the layer, on the top page of every stack on the way.
bool roadReachable(const QQuickItem* item, const QQuickItem* layer) {
    if (!item || !layer) return false;
    for (const QQuickItem* p = item; p; p = p->parentItem()) {
        const QQuickItem* parent = p->parentItem();
        if (parent && parent->inherits("QQuickStackView") && roadCurrentPage(parent) != p) return false;
        if (p == layer) return true;
    }
    return false;
}

// Inside a menu or popup: a passing place the focus does not go back to.
bool roadInPopup(const QQuickItem* item) {
    for (const QQuickItem* p = item; p; p = p->parentItem())
        if (p->inherits("QQuickPopupItem")) return true;
    return false;
}

bool roadHoldsFocus(const QQuickItem* item, const QQuickItem* focus) {
    return focus && (item == focus || item->isAncestorOf(focus));
}

}  // namespace

// ---- reading order ----------------------------------------------------------------

std::vector<std::size_t> FocusRoad::readingOrder(const std::vector<QRectF>& boxes) {
    std::vector<std::size_t> byTop(boxes.size());
    std::iota(byTop.begin(), byTop.end(), std::size_t{0});
    std::stable_sort(byTop.begin(), byTop.end(), [&](std::size_t a, std::size_t b) {
        if (boxes[a].top() != boxes[b].top()) return boxes[a].top() < boxes[b].top();
        return boxes[a].left() < boxes[b].left();
    });
    const auto sameRow = [&](std::size_t a, std::size_t b) {
        const QRectF& x = boxes[a];
        const QRectF& y = boxes[b];
        const double xMiddle = x.center().y();
        const double yMiddle = y.center().y();
        return (xMiddle >= y.top() && xMiddle <= y.bottom()) || (yMiddle >= x.top() && yMiddle <= x.bottom());
    };
    std::vector<bool> placed(boxes.size(), false);
    std::vector<std::size_t> order;
    order.reserve(boxes.size());
    for (std::size_t i = 0; i < byTop.size(); ++i) {
        const std::size_t leader = byTop[i];
        if (placed[leader]) continue;
        std::vector<std::size_t> row{leader};
        placed[leader] = true;
        for (std::size_t j = i + 1; j < byTop.size(); ++j) {
            const std::size_t other = byTop[j];
            // Sorted by top: past the leader's bottom nothing more shares its row.
            if (boxes[other].top() > boxes[leader].bottom()) break;
            if (!placed[other] && sameRow(leader, other)) {
                row.push_back(other);
                placed[other] = true;
            }
        }
        std::stable_sort(row.begin(), row.end(), [&](std::size_t a, std::size_t b) {
            if (boxes[a].left() != boxes[b].left()) return boxes[a].left() < boxes[b].left();
            return boxes[a].top() < boxes[b].top();
        });
        order.insert(order.end(), row.begin(), row.end());
    }
    return order;
}

// ---- the road -----------------------------------------------------------------------

FocusRoad::FocusRoad(QQuickWindow* window) : QObject(window), window_(window) {
    window_->installEventFilter(this);
    connect(window_, &QQuickWindow::activeFocusItemChanged, this, &FocusRoad::activeFocusChanged);
    // The window's items go after the window itself: none of them is watched then.
    connect(window_, &QObject::destroyed, this, [this] {
        disconnect(currentVisibility_);
        parked_.forget();
    });
}

FocusRoad* FocusRoad::of(QQuickWindow* window) {
    if (!window) return nullptr;
    if (auto* road = window->findChild<FocusRoad*>(QString(), Qt::FindDirectChildrenOnly)) return road;
    return new FocusRoad(window);
}

FocusRoadAttached* FocusRoad::qmlAttachedProperties(QObject* object) { return new FocusRoadAttached(object); }

bool FocusRoad::isStop(const QQuickItem* item) {
    if (!item || !item->window() || !item->activeFocusOnTab() || !item->isVisible() || !item->isEnabled()) return false;
    if (item->width() <= 0 || item->height() <= 0) return false;
    for (const QQuickItem* p = item; p; p = p->parentItem())
        if (p->opacity() < 0.01) return false;
    return true;
}

QQuickItem* FocusRoad::topLayer() const {
    QQuickItem* root = window_->contentItem();
    QQuickItem* top = root;
    QQuickItem* focus = window_->activeFocusItem();
    // Painting order: among siblings by z, then in the order they were added.
    std::function<void(QQuickItem*)> visit = [&](QQuickItem* item) {
        if (!roadIsShownBranch(item)) return;
        if (item != root) {
            if (FocusRoadAttached::isLayer(item)) top = item;
            // An open menu or popup that holds the keys or has controls; not a tooltip.
            else if (item->inherits("QQuickPopupItem") && (roadHoldsFocus(item, focus) || !stops(item).isEmpty()))
                top = item;
        }
        if (item->inherits("QQuickStackView")) {
            if (QQuickItem* page = roadCurrentPage(item)) visit(page);
            return;
        }
        QList<QQuickItem*> children = item->childItems();
        std::stable_sort(children.begin(), children.end(),
                         [](const QQuickItem* a, const QQuickItem* b) { return a->z() < b->z(); });
        for (QQuickItem* child : children) visit(child);
    };
    visit(root);
    return top;
}

QList<QQuickItem*> FocusRoad::stops(QQuickItem* within) const {
    QList<QQuickItem*> found;
    if (!within) return found;
    roadCollectStops(within, found);
    if (found.size() < 2) return found;
    roadPolishAround(found);
    QList<QQuickItem*> ordered;
    ordered.reserve(found.size());
    roadOrderWithin(nullptr, found, ordered);
    return ordered;
}

QQuickItem* FocusRoad::firstStop(QQuickItem* within) const {
    const QList<QQuickItem*> list = stops(within);
    // A control (or a part around it) named as the first wins over reading order.
    for (QQuickItem* stop : list) {
        for (const QQuickItem* p = stop; p; p = p->parentItem()) {
            if (FocusRoadAttached::isFirst(p)) return stop;
            if (p == within) break;
        }
    }
    return list.value(0);
}

bool FocusRoad::move(bool forward) {
    const QList<QQuickItem*> list = stops();
    if (list.isEmpty()) return false;
    // From the control the keys rest on, off among the others where it stands.
    if (QQuickItem* parked = parked_.control(); parked && roadReachable(parked, topLayer())) {
        QList<QQuickItem*> ordered;
        roadOrderWithin(nullptr, QList<QQuickItem*>(list) << parked, ordered);
        const qsizetype n = ordered.size();
        const qsizetype at = ordered.indexOf(parked);
        focusOn(ordered[(at + (forward ? 1 : n - 1)) % n], forward ? Qt::TabFocusReason : Qt::BacktabFocusReason,
                Arrival::anew);
        return true;
    }
    qsizetype at = -1;
    for (QQuickItem* p = window_->activeFocusItem(); p && at < 0; p = p->parentItem()) at = list.indexOf(p);
    if (at < 0 && current_) at = list.indexOf(current_.data());
    const qsizetype n = list.size();
    const qsizetype next = at < 0 ? (forward ? 0 : n - 1) : (at + (forward ? 1 : n - 1)) % n;
    focusOn(list[next], forward ? Qt::TabFocusReason : Qt::BacktabFocusReason, Arrival::anew);
    return true;
}

QQuickItem* FocusRoad::keyboardItem() const {
    if (!keyboard_) return nullptr;
    QQuickItem* parked = parked_.control();
    return parked ? parked : window_->activeFocusItem();
}

Qt::FocusReason FocusRoad::reason(bool forward) const {
    if (!keyboard_) return Qt::OtherFocusReason;
    return forward ? Qt::TabFocusReason : Qt::BacktabFocusReason;
}

void FocusRoad::focusOn(QQuickItem* item, Qt::FocusReason why, Arrival arrival) {
    if (!item) return;
    item->forceActiveFocus(why);
    // A one-line field reached anew has its text selected, as desktop fields do, so what
    // is typed replaces it; one the focus comes back to goes on where it was.
    if (arrival == Arrival::anew && item->inherits("QQuickTextInput")) QMetaObject::invokeMethod(item, "selectAll");
    // The keys' user needs to see where the focus went; a page the mouse scrolled stays put.
    if (keyboard_) {
        reveal(item);
        revealAround(item);
        keepInView(item);
    }
    noteCurrent();
}

void FocusRoad::keepInView(QQuickItem* item) {
    inView_ = item;
    if (inViewFrames_) return;
    // Each frame comes after the layout is done: a control moved by what came in is
    // brought back into view.
    inViewFrames_ = connect(window_, &QQuickWindow::afterAnimating, this, [this] {
        if (inView_ && keyboard_ && window_->activeFocusItem() == inView_) reveal(inView_);
        else stopKeepingInView();
    });
}

void FocusRoad::stopKeepingInView() {
    disconnect(inViewFrames_);
    inViewFrames_ = {};
    inView_ = nullptr;
}

void FocusRoad::reveal(QQuickItem* item) {
    if (!item) return;
    const QRectF own(0, 0, item->width(), item->height());
    for (QQuickItem* area = item->parentItem(); area; area = area->parentItem()) {
        if (!roadIsScrollArea(area)) continue;
        QQuickItem* content = roadScrollContent(area);
        if (!content) continue;
        const QRectF box =
            item->mapRectToItem(content, own).adjusted(-kRoadRevealMargin, -kRoadRevealMargin, kRoadRevealMargin, kRoadRevealMargin);
        // One direction at a time: the smallest scroll that shows the box, its start first.
        const auto bring = [area](double start, double end, const char* position, double view, double extent,
                                  double origin, double before, double after) {
            if (extent <= view) return;
            const double now = area->property(position).toDouble();
            double target = now;
            if (end > now + view) target = end - view;
            if (start < target) target = start;
            const double lowest = origin - before;
            const double highest = std::max(lowest, origin + extent + after - view);
            // On a whole pixel, as the area settles after a drag: the next press on it
            // would otherwise move it there, and text between pixels blurs.
            target = std::clamp(std::round(target), lowest, highest);
            if (target != now) area->setProperty(position, target);
        };
        bring(box.top(), box.bottom(), "contentY", area->height(), area->property("contentHeight").toDouble(),
              area->property("originY").toDouble(), area->property("topMargin").toDouble(),
              area->property("bottomMargin").toDouble());
        bring(box.left(), box.right(), "contentX", area->width(), area->property("contentWidth").toDouble(),
              area->property("originX").toDouble(), area->property("leftMargin").toDouble(),
              area->property("rightMargin").toDouble());
    }
}

void FocusRoad::revealAround(QQuickItem* item) {
    QQuickItem* area = item->parentItem();
    while (area && !roadIsScrollArea(area)) area = area->parentItem();
    QQuickItem* content = area ? roadScrollContent(area) : nullptr;
    if (!content) return;
    QList<QQuickItem*> inArea;
    for (QQuickItem* stop : stops(topLayer()))
        if (area->isAncestorOf(stop)) inArea << stop;
    if (inArea.isEmpty()) return;
    if (inArea.first() != item) return;
    const QRectF box = item->mapRectToItem(content, QRectF(0, 0, item->width(), item->height()));
    const double now = area->property("contentY").toDouble();
    const double lowest = area->property("originY").toDouble() - area->property("topMargin").toDouble();
    if (now <= lowest) return;
    // Only ever further up, and never so far that the control leaves the view.
    const double target = std::clamp(std::round(box.bottom() + kRoadRevealMargin - area->height()), lowest, now);
    if (target != now) area->setProperty("contentY", target);
}

namespace {

// Where the keys may scroll an area to, its margins included, on whole pixels (text
// between pixels blurs): the start rounded up and the end down, so neither passes the
// content. Empty (highest at lowest) when nothing is out of view.
struct RoadScrollRange {
    double lowest = 0;
    double highest = 0;
};
RoadScrollRange roadScrollRange(const QQuickItem* area) {
    const double origin = area->property("originY").toDouble();
    const double lowest = std::ceil(origin - area->property("topMargin").toDouble());
    const double end = origin + area->property("contentHeight").toDouble() + area->property("bottomMargin").toDouble();
    return {lowest, std::max(lowest, std::floor(end - area->height()))};
}

}  // namespace

bool FocusRoad::scrollFor(QQuickItem* item, int key) {
    // Controls whose value the arrows set, even where they leave some arrows unused.
    for (const char* type : {"QQuickSlider", "QQuickRangeSlider", "QQuickDial", "QQuickSpinBox", "QQuickComboBox"})
        if (item && item->inherits(type)) return false;
    QQuickItem* area = item ? item->parentItem() : nullptr;
    const auto overflows = [](const QQuickItem* a) {
        const RoadScrollRange range = roadScrollRange(a);
        return range.highest > range.lowest;
    };
    while (area && !(roadIsScrollArea(area) && overflows(area))) area = area->parentItem();
    if (!area) {
        // The keys stand outside it (in a bar): the page's largest scrolling area.
        double largest = 0;
        std::function<void(QQuickItem*)> visit = [&](QQuickItem* at) {
            if (!roadIsShownBranch(at)) return;
            if (roadIsScrollArea(at) && overflows(at) && at->width() * at->height() > largest) {
                largest = at->width() * at->height();
                area = at;
            }
            if (at->inherits("QQuickStackView")) {
                if (QQuickItem* page = roadCurrentPage(at)) visit(page);
                return;
            }
            for (QQuickItem* child : at->childItems()) visit(child);
        };
        visit(topLayer());
    }
    if (!area) return false;
    const double view = area->height();
    const double now = area->property("contentY").toDouble();
    const RoadScrollRange range = roadScrollRange(area);
    double target = now;
    switch (key) {
        case Qt::Key_Up: target = now - 48; break;
        case Qt::Key_Down: target = now + 48; break;
        case Qt::Key_PageUp: target = now - view * 0.9; break;
        case Qt::Key_PageDown: target = now + view * 0.9; break;
        case Qt::Key_Home: target = range.lowest; break;
        case Qt::Key_End: target = range.highest; break;
        default: return false;
    }
    target = std::clamp(std::round(target), range.lowest, range.highest);
    if (target != now) area->setProperty("contentY", target);
    return true;
}

// ---- layers -------------------------------------------------------------------------

FocusRoad::Way FocusRoad::wayOf(QQuickItem* item) const {
    if (!item) return {};
    return {item, item->mapRectToScene(QRectF(0, 0, item->width(), item->height()))};
}

QQuickItem* FocusRoad::standingAt(const QRectF& box, QQuickItem* layer) const {
    if (box.isEmpty()) return nullptr;
    for (QQuickItem* stop : stops(layer)) {
        const QRectF at = stop->mapRectToScene(QRectF(0, 0, stop->width(), stop->height()));
        if (at.contains(box.center()) && box.contains(at.center())) return stop;
    }
    return nullptr;
}

void FocusRoad::enter(QQuickItem* layer) {
    if (!layer) return;
    // A layer that closed just now hands its way back on to the one that opens. A stack
    // gives its new page the focus as it pushes it, and a menu's entry opens what it
    // chose while the menu still has the focus: the way back is then the control the
    // road saw last.
    QQuickItem* focus = parked_.control() ? parked_.control() : window_->activeFocusItem();
    Way way = wayOf(focus);
    if (pending_ == Action::give) way = {pendingTarget_, pendingBox_};
    else if ((!focus || focus == layer || layer->isAncestorOf(focus) || roadInPopup(focus)) && current_ &&
             !layer->isAncestorOf(current_))
        way = {current_, currentRect_};
    closedWays_.remove(layer);
    QQuickItem* item = way.item;
    if (item && item != window_->contentItem() && item != layer && !layer->isAncestorOf(item)) {
        watchLayer(layer);
        wayBack_.insert(layer, way);
    }
    schedule(Action::enter, layer);
}

void FocusRoad::watchLayer(QQuickItem* layer) {
    if (watched_.contains(layer)) return;
    watched_.insert(layer);
    connect(layer, &QObject::destroyed, this, [this, layer] {
        wayBack_.remove(layer);
        closedWays_.remove(layer);
        watched_.remove(layer);
    });
}

void FocusRoad::leave(QQuickItem* layer) {
    if (!layer) {
        schedule(Action::give, nullptr);
        return;
    }
    Way way = wayBack_.take(layer);
    // An alert that follows another opens before the first one closes, so its way back
    // leads into a closed layer: it goes where that layer's way went.
    for (int hop = 0; way.item && hop < 8; ++hop) {
        const QQuickItem* closed = way.item;
        while (closed && !closedWays_.contains(closed)) closed = closed->parentItem();
        if (!closed) break;
        way = closedWays_.value(closed);
    }
    watchLayer(layer);
    closedWays_.insert(layer, way);
    schedule(Action::give, way.item, way.box);
}

void FocusRoad::focusFirst(QQuickItem* within) { schedule(Action::first, within); }

void FocusRoad::give(QQuickItem* item) {
    const Way way = wayOf(item);
    schedule(Action::give, way.item, way.box);
}

void FocusRoad::schedule(Action action, QQuickItem* target, QRectF box) {
    pending_ = action;
    pendingTarget_ = target;
    pendingBox_ = box;
    if (runQueued_) return;
    runQueued_ = true;
    QTimer::singleShot(0, this, [this] {
        runQueued_ = false;
        runPending();
    });
}

void FocusRoad::runPending() {
    const Action action = pending_;
    const QPointer<QQuickItem> target = pendingTarget_;
    const QRectF box = pendingBox_;
    pending_ = Action::none;
    pendingTarget_ = nullptr;
    pendingBox_ = {};
    QQuickItem* top = topLayer();
    switch (action) {
        case Action::none:
            return;
        case Action::enter:
        case Action::first: {
            if (!target) return;
            QQuickItem* within = target;
            // A layer opened over it meanwhile takes the focus; one that stays open keeps it.
            if (top != target && target->isAncestorOf(top)) within = top;
            else if (!roadReachable(target, top)) return;
            QQuickItem* focus = window_->activeFocusItem();
            if (action == Action::enter && isStop(focus) && within->isAncestorOf(focus)) return;
            if (QQuickItem* first = firstStop(within)) focusOn(first, reason(), Arrival::anew);
            // A layer without controls still takes the keys, so Escape reaches it.
            else within->forceActiveFocus(reason());
            return;
        }
        case Action::give: {
            // Taken out of the window, it is deleted once the events at hand are over.
            // Without a place (nothing to go back to) the layer on top starts anew.
            const bool gone = (!target || !target->window()) && !box.isEmpty();
            if (target && target->isVisible() && target->isEnabled() && roadReachable(target, top))
                focusOn(target, reason(), Arrival::back);
            // Still off: the keys rest on it again.
            else if (park(target, top)) return;
            // Off, but its holder handed the focus on to a part inside it: a control there
            // keeps it, else the keys go on from the off one as Tab does.
            else if (roadIsOffStop(target) && roadReachable(target, top)) {
                if (!isStop(window_->activeFocusItem()))
                    focusOn(roadStopAfter(target, stops(top)), reason(), Arrival::anew);
            }
            // Gone (a list made its items again, or took it away): the control standing
            // in its place, else the one after it, as when the focused control goes.
            else if (QQuickItem* same = gone ? standingAt(box, top) : nullptr) focusOn(same, reason(), Arrival::back);
            else if (QQuickItem* next = gone ? roadNextToPlace(stops(top), box) : nullptr) focusOn(next, reason(), Arrival::anew);
            else if (QQuickItem* first = firstStop(top)) focusOn(first, reason(), Arrival::anew);
            return;
        }
    }
}

// ---- keeping the focus --------------------------------------------------------------

void FocusRoad::noteCurrent() {
    QQuickItem* focus = window_->activeFocusItem();
    if (!isStop(focus) || roadInPopup(focus)) return;
    watchCurrent(focus);
}

void FocusRoad::watchCurrent(QQuickItem* item) {
    if (item != current_) {
        disconnect(currentVisibility_);
        currentVisibility_ = connect(item, &QQuickItem::visibleChanged, this, &FocusRoad::currentVisibilityChanged);
    }
    current_ = item;
    currentRect_ = roadSceneBox(item);
    hadCurrent_ = true;
}

bool FocusRoad::park(QQuickItem* control, QQuickItem* layer) {
    if (!roadIsOffStop(control) || !roadReachable(control, layer)) return false;
    unpark();
    QQuickItem* holder = ParkedControl::holderFor(control);
    if (!holder) return false;
    watchCurrent(control);
    // Its holder may hand the focus on to a part inside it, which leaves nothing resting
    // here: the caller goes on to another control.
    if (!parked_.begin(control, holder, reason(), this, [this] { parkedChanged(); })) return false;
    emit keyboardItemChanged();
    return true;
}

void FocusRoad::unpark() {
    if (!parked_.isOn()) return;
    parked_.end();
    emit keyboardItemChanged();
}

void FocusRoad::parkedChanged() {
    const std::optional<ParkedControl::End> end = parked_.broken(window_);
    if (!end) return;
    const QPointer<QQuickItem> control = parked_.control();
    unpark();
    switch (*end) {
        case ParkedControl::End::gone:
            // Made again or gone: the control standing in its place takes over.
            queueRescue();
            return;
        case ParkedControl::End::hidden:
            lostFromSight(control);
            return;
        case ParkedControl::End::cameOn:
            if (isStop(control) && roadReachable(control, topLayer()))
                focusOn(control, reason(), Arrival::back);
            else
                queueRescue();  // back on but not a stop now (no size): the keys go on from here
            return;
        case ParkedControl::End::focusLeft:
            // A click, a layer or a page took the focus: it stays where it went.
            return;
    }
}

void FocusRoad::activeFocusChanged() {
    parkedChanged();
    if (keyboard_) emit keyboardItemChanged();
    if (isStop(window_->activeFocusItem())) {
        noteCurrent();
        return;
    }
    // The control with the focus went (disabled, made again): once the change is over,
    // the focus goes to the one standing in its place or after it.
    queueRescue();
}

// A hidden item keeps the window's focus, out of sight and out of the road: it is
// taken off it as off a disabled one.
void FocusRoad::currentVisibilityChanged() {
    if (!current_ || current_->window() != window_ || current_->isVisible()) return;
    // A control the keys rest on is watched as they rest there.
    if (!current_->hasActiveFocus()) return;
    lostFromSight(current_);
}

void FocusRoad::lostFromSight(QQuickItem* lost) {
    if (!lost) return;
    heir_ = heirOf(lost);
    stopsAtHide_.clear();
    QList<QQuickItem*> shown;
    roadCollectStops(topLayer(), shown);
    for (QQuickItem* stop : shown) stopsAtHide_.insert(stop);
    queueRescue();
}

// The control after the lost one in reading order (or the one before it at the end),
// read before the layouts place the others anew: what follows a dismissed notice
// moves up over it.
QQuickItem* FocusRoad::heirOf(QQuickItem* lost) const {
    QList<QQuickItem*> found;
    roadCollectStops(topLayer(), found);
    // A control shown in its place already ("Save for" becoming "Stop Saving") takes over.
    const QRectF lostBox = lost->mapRectToScene(QRectF(0, 0, lost->width(), lost->height()));
    for (QQuickItem* stop : found) {
        const QRectF at = stop->mapRectToScene(QRectF(0, 0, stop->width(), stop->height()));
        if (at.contains(lostBox.center()) && lostBox.contains(at.center())) return stop;
    }
    found << lost;
    QList<QQuickItem*> ordered;
    roadOrderWithin(nullptr, found, ordered);
    const qsizetype at = ordered.indexOf(lost);
    if (at + 1 < ordered.size()) return ordered[at + 1];
    return at > 0 ? ordered[at - 1] : nullptr;
}

void FocusRoad::queueRescue() {
    if (!hadCurrent_ || rescueQueued_) return;
    rescueQueued_ = true;
    QTimer::singleShot(0, this, [this] {
        rescueQueued_ = false;
        rescue();
    });
}

void FocusRoad::rescue() {
    const QPointer<QQuickItem> heir = std::exchange(heir_, nullptr);
    const QSet<const QQuickItem*> before = std::exchange(stopsAtHide_, {});
    // A layer opening or closing decides where the focus goes.
    if (pending_ != Action::none || runQueued_) return;
    if (parked_.control() || isStop(window_->activeFocusItem()) || (current_ && isStop(current_))) return;
    QQuickItem* layer = topLayer();
    // Turned off and still shown: the keys rest on it, so the same key pressed again
    // lands nowhere rather than on the next control (a stepper's "More" after "Fewer").
    if (park(current_, layer)) return;
    // Its holder handed the focus to a control inside it instead, which keeps it.
    if (isStop(window_->activeFocusItem())) return;
    // A control that showed in the hidden one's place after it went replaces it.
    if (QQuickItem* same = standingAt(currentRect_, layer); same && heir && !before.contains(same)) {
        focusOn(same, reason(), Arrival::anew);
        return;
    }
    if (heir && isStop(heir) && roadReachable(heir, layer)) {
        focusOn(heir, reason(), Arrival::anew);
        return;
    }
    if (QQuickItem* same = standingAt(currentRect_, layer)) {
        focusOn(same, reason(), Arrival::back);
        return;
    }
    // Made again off in its place.
    if (!currentRect_.isEmpty() && !heir) {
        QList<QQuickItem*> off;
        roadCollect(layer, off, &roadIsOffStop);
        for (QQuickItem* item : std::as_const(off)) {
            if (!roadSamePlace(roadSceneBox(item), currentRect_)) continue;
            if (park(item, layer) || isStop(window_->activeFocusItem())) return;
        }
    }
    const QList<QQuickItem*> list = stops(layer);
    if (list.isEmpty()) return;
    // Still there (hidden or off): the control after it in Tab order, which reads a
    // scrolling area as one block, or the one before it at the end.
    if (current_ && roadReachable(current_, layer)) {
        if (QQuickItem* pick = roadStopAfter(current_, list)) {
            focusOn(pick, reason(), Arrival::anew);
            return;
        }
    }
    // Gone: by where it stood.
    focusOn(roadNextToPlace(list, currentRect_), reason(), Arrival::anew);
}

void FocusRoad::setKeyboardMode(bool on) {
    if (keyboard_ == on) return;
    keyboard_ = on;
    emit keyboardItemChanged();
}

bool FocusRoad::eventFilter(QObject* watched, QEvent* event) {
    if (watched != window_) return false;
    switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::TouchBegin:
            stopKeepingInView();
            setKeyboardMode(false);
            return false;
        case QEvent::Wheel:
            stopKeepingInView();
            return false;
        case QEvent::KeyPress: {
            auto* key = static_cast<QKeyEvent*>(event);
            stopKeepingInView();
            const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
            QQuickItem* focus = window_->activeFocusItem();
            noteCurrent();
            switch (key->key()) {
                case Qt::Key_Tab:
                case Qt::Key_Backtab:
                    if (modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return false;
                    setKeyboardMode(true);
                    move(key->key() == Qt::Key_Tab && !(modifiers & Qt::ShiftModifier));
                    return true;
                case Qt::Key_Return:
                case Qt::Key_Enter:
                    setKeyboardMode(true);
                    // An off control presses nothing, and the layer around it (an alert's
                    // default button) takes nothing in its name either, whatever the modifiers.
                    if (parked_.control()) return true;
                    // A focused button takes Return and Enter as it takes Space, before any
                    // item around it (an alert's default button) can.
                    if (modifiers == Qt::NoModifier && focus && focus->inherits("QQuickAbstractButton") &&
                        focus->isEnabled()) {
                        if (!key->isAutoRepeat()) {
                            keyPressed_ = focus;
                            QKeyEvent space(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
                            QCoreApplication::sendEvent(focus, &space);
                        }
                        return true;
                    }
                    return false;
                case Qt::Key_Escape:
                case Qt::Key_Menu:
                    setKeyboardMode(true);
                    return false;
                case Qt::Key_F10:
                    if (modifiers == Qt::ShiftModifier) setKeyboardMode(true);
                    return false;
                case Qt::Key_Space:
                    if (!roadIsTextInput(focus)) setKeyboardMode(true);
                    return parked_.control() && modifiers == Qt::NoModifier;
                case Qt::Key_Left:
                case Qt::Key_Right:
                case Qt::Key_Up:
                case Qt::Key_Down:
                case Qt::Key_PageUp:
                case Qt::Key_PageDown:
                case Qt::Key_Home:
                case Qt::Key_End:
                    // Arrows that move a table's current cell are the keys' too.
                    if (isStop(focus) && !roadIsTextInput(focus)) setKeyboardMode(true);
                    return false;
                default:
                    return false;
            }
        }
        case QEvent::KeyRelease: {
            auto* key = static_cast<QKeyEvent*>(event);
            if ((key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) || !keyPressed_) return false;
            if (key->isAutoRepeat()) return true;
            const QPointer<QQuickItem> button = keyPressed_;
            keyPressed_ = nullptr;
            QKeyEvent space(QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
            if (button) QCoreApplication::sendEvent(button, &space);
            return true;
        }
        default:
            return false;
    }
}

// ---- the attached properties --------------------------------------------------------

FocusRoadAttached::FocusRoadAttached(QObject* object) : QObject(object), item_(qobject_cast<QQuickItem*>(object)) {
    if (!item_) return;
    connect(item_, &QQuickItem::windowChanged, this, &FocusRoadAttached::windowChanged);
    windowChanged();
}

void FocusRoadAttached::windowChanged() {
    FocusRoad* road = item_ && item_->window() ? FocusRoad::of(item_->window()) : nullptr;
    if (road == road_) return;
    disconnect(roadConnection_);
    road_ = road;
    if (road_)
        roadConnection_ =
            connect(road_, &FocusRoad::keyboardItemChanged, this, &FocusRoadAttached::keyboardItemChanged);
    emit keyboardItemChanged();
    if (road_ && enterOnWindow_) road_->enter(std::exchange(enterOnWindow_, nullptr));
}

FocusRoad* FocusRoadAttached::road() const { return road_; }

void FocusRoadAttached::setFirst(bool value) {
    if (first_ == value) return;
    first_ = value;
    emit firstChanged();
}

void FocusRoadAttached::setLayer(bool value) {
    if (layer_ == value) return;
    layer_ = value;
    emit layerChanged();
}

QQuickItem* FocusRoadAttached::keyboardItem() const { return road_ ? road_->keyboardItem() : nullptr; }

void FocusRoadAttached::enter(QQuickItem* layer) {
    // A layer made open (its component completing) may have no window yet.
    if (!road_ && item_ && item_->window()) windowChanged();
    if (road_) road_->enter(layer);
    else enterOnWindow_ = layer;
}

void FocusRoadAttached::leave(QQuickItem* layer) {
    if (enterOnWindow_ == layer) enterOnWindow_ = nullptr;
    if (road_) road_->leave(layer);
}

void FocusRoadAttached::focusFirst(QQuickItem* within) {
    if (road_) road_->focusFirst(within);
}

void FocusRoadAttached::give(QQuickItem* item) {
    if (road_) road_->give(item);
}

bool FocusRoadAttached::scrollFor(QQuickItem* item, int key) { return road_ && road_->scrollFor(item, key); }

namespace {
const FocusRoadAttached* roadAttachedOf(const QQuickItem* item) {
    return qobject_cast<const FocusRoadAttached*>(
        qmlAttachedPropertiesObject<FocusRoad>(item, false));
}
}  // namespace

bool FocusRoadAttached::isFirst(const QQuickItem* item) {
    const FocusRoadAttached* attached = item ? roadAttachedOf(item) : nullptr;
    return attached && attached->first_;
}

bool FocusRoadAttached::isLayer(const QQuickItem* item) {
    const FocusRoadAttached* attached = item ? roadAttachedOf(item) : nullptr;
    return attached && attached->layer_;
}

}  // namespace vornabel
