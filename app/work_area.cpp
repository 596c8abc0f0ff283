#include "work_area.h"

#include <QEvent>
#include <QGuiApplication>
#include <QObject>
#include <QRect>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <cmath>
#include <optional>

#include "compositor_bounds.h"

namespace {

// Where a Wayland compositor tells a window nothing of its room: Qt's work
// area there is the whole output, so room is kept for a panel (Plasma's is
// 44 high, GNOME's and Weston's 32) and, where Qt counts no title bar of
// its own (the compositor draws it), for the compositor's (KWin's 37).
constexpr int room_for_a_panel = 48;
constexpr int room_for_a_title_bar = 40;
// The edges of a window manager's frame that Qt is not told of: openbox's
// are 1 and 5 pixels, within 6 of Qt's at any scale.
constexpr int room_for_edges = 6;

// `inner` moved the least way into `outer`, or to its top left corner
// where it is the larger.
QPoint inside(const QRect& inner, const QRect& outer) {
    const int x = std::clamp(inner.left(), outer.left(), std::max(outer.left(), outer.right() + 1 - inner.width()));
    const int y = std::clamp(inner.top(), outer.top(), std::max(outer.top(), outer.bottom() + 1 - inner.height()));
    return {x, y};
}

// Watches the window's showing and the screens it comes onto.
class WorkAreaKeeper : public QObject {
public:
    explicit WorkAreaKeeper(QWidget& window) : QObject(&window), window_(window) { window.installEventFilter(this); }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == &window_ && event->type() == QEvent::Show && !watching_) {
            watching_ = true;
            // Before the window is mapped its frame is not known yet: the
            // window alone is fitted now, and the whole frame once the
            // window is on the screen.
            fit(Fit::size);
            QWindow* handle = window_.windowHandle();
            handle->installEventFilter(this);
            // Only made shorter: the window may be on its way, dragged by
            // the user, who places it.
            connect(handle, &QWindow::screenChanged, this, [this] { fit(Fit::framed_size); });
        } else if (watched == window_.windowHandle() && event->type() == QEvent::Expose && !exposed_ &&
                   window_.windowHandle()->isExposed()) {
            exposed_ = true;
            fit(Fit::framed_size_and_place);
        }
        return false;
    }

private:
    enum class Fit { size, framed_size, framed_size_and_place };

    void fit(Fit what) {
        if (window_.windowState() != Qt::WindowNoState) return;  // the window manager's to place
        const QScreen* screen = window_.screen();
        if (!screen) return;
        const QRect frame = what == Fit::size ? window_.geometry() : window_.frameGeometry();
        QSize frame_extra = frame.size() - window_.size();
        // A frame with a title bar and no edges at all is one whose edges Qt
        // is not told (a Wine program's, whose frame the X window manager
        // draws): room is kept for them.
        const QMargins margins = window_.windowHandle()->frameMargins();
        if (what != Fit::size && margins.top() > 0 && margins.left() == 0 && margins.right() == 0 &&
            margins.bottom() == 0) {
            frame_extra += QSize(2 * room_for_edges, room_for_edges);
        }
        const QRect area = work_area(*screen, what == Fit::size ? std::nullopt : std::optional(frame_extra));
        // At a fractional scale Qt's sizes and places are the screen's
        // pixels divided and rounded, and the window manager's frame is
        // drawn in whole pixels around a window that Qt places by rounding:
        // each edge of the frame can end a screen pixel outside where Qt
        // reckons it (seen at the top with Qt 6.11 at 1.75, at the bottom
        // with Qt 6.4 at 1.5). One pixel of Qt's is kept on every side.
        const qreal scale = window_.devicePixelRatioF();
        const int rounding = scale == std::floor(scale) ? 0 : 1;
        const QRect room = area.adjusted(rounding, rounding, -rounding, -rounding);
        const QSize fitted = window_.size()
                                 .boundedTo(room.size() - frame_extra)
                                 .expandedTo(window_.minimumSize());
        if (fitted != window_.size()) window_.resize(fitted);
        if (what != Fit::framed_size_and_place) return;
        const QRect fitted_frame(frame.topLeft(), fitted + frame_extra);
        const QPoint place = inside(fitted_frame, room);
        // move() places a window's frame.
        if (place != frame.topLeft()) window_.move(place);
    }

    // The screen's work area, where a frame frame_extra larger than the
    // window must fit. On Wayland, Qt's is the whole output: the
    // compositor's bounds (asked once for each screen the window comes
    // onto) are the frame's room, which its title bar, if it draws one,
    // already leaves out.
    QRect work_area(const QScreen& screen, std::optional<QSize> frame_extra) {
        const QRect area = screen.availableGeometry();
        if (!QGuiApplication::platformName().startsWith("wayland")) return area;
        if (bounds_screen_ != &screen) {
            bounds_ = compositor_bounds();
            bounds_screen_ = &screen;
        }
        if (bounds_) return QRect(area.topLeft(), bounds_->boundedTo(area.size()));
        const int title_bar = frame_extra && frame_extra->height() == 0 ? room_for_a_title_bar : 0;
        return area.adjusted(0, 0, 0, -(room_for_a_panel + title_bar));
    }

    QWidget& window_;
    const QScreen* bounds_screen_ = nullptr;
    std::optional<QSize> bounds_;
    bool watching_ = false;
    bool exposed_ = false;
};

}  // namespace

void keep_in_work_area(QWidget& window) {
    new WorkAreaKeeper(window);
}
