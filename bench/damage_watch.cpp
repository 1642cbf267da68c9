// Watches the display as any X client can, for ui_timing.sh: every window made
// on it while this runs gets a damage object, and each time the X server draws
// into one, a line "damage WINDOW MS" goes to standard output (MS: milliseconds
// since the epoch, the clock the timed programs use). "ready" says that the
// watch has begun. Runs until it is ended (SIGTERM).
#include <xcb/damage.h>
#include <xcb/xcb.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

double NowMs() {
    using namespace std::chrono;
    return duration<double, std::milli>(system_clock::now().time_since_epoch()).count();
}

}  // namespace

int main() {
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c)) {
        std::fprintf(stderr, "damage_watch: cannot connect to the display\n");
        return 1;
    }
    const xcb_query_extension_reply_t* ext = xcb_get_extension_data(c, &xcb_damage_id);
    if (!ext || !ext->present) {
        std::fprintf(stderr, "damage_watch: the display has no DAMAGE extension\n");
        return 1;
    }
    std::free(xcb_damage_query_version_reply(
        c, xcb_damage_query_version(c, XCB_DAMAGE_MAJOR_VERSION, XCB_DAMAGE_MINOR_VERSION), nullptr));
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_request_check(c, xcb_change_window_attributes_checked(c, root, XCB_CW_EVENT_MASK, &mask));
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    std::printf("ready\n");
    while (xcb_generic_event_t* raw = xcb_wait_for_event(c)) {
        std::unique_ptr<xcb_generic_event_t, decltype(&std::free)> event(raw, &std::free);
        const double at = NowMs();
        const uint8_t type = raw->response_type & 0x7f;
        if (type == XCB_CREATE_NOTIFY) {
            // Every drawing into the window (its children included) reports its rectangles.
            const auto* e = reinterpret_cast<xcb_create_notify_event_t*>(raw);
            xcb_damage_create(c, xcb_generate_id(c), e->window,
                              XCB_DAMAGE_REPORT_LEVEL_RAW_RECTANGLES);
            xcb_flush(c);
        } else if (type == ext->first_event + XCB_DAMAGE_NOTIFY) {
            const auto* e = reinterpret_cast<xcb_damage_notify_event_t*>(raw);
            std::printf("damage %u %.3f\n", e->drawable, at);
        }
    }
    return 0;
}
