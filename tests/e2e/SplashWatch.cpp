// Watches the screen while the program starts and its splash gives way to the main window: it
// reads the root window's pixels where the splash stands, frame after frame, and the map state of
// the top-level windows between them. Times are milliseconds of the system clock, so a script
// can set them beside the moment it pressed a key.
//
// Prints, once known:
// - "splash_on_screen T": the first frame showing the splash's grey band;
// - "main_mapped T": the first frame in which another top-level window is mapped;
// - "splash_unmapped T": the first frame in which the splash is no longer mapped;
// - "splash_pixels_gone T": the first frame from which no frame shows the splash's band again;
// - "frames N", "frame_ms M": frames read after the main window came, and their median spacing.
// It ends a second after the main window is mapped, or after the seconds given.
// Usage: splash_watch SECONDS
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

#include <xcb/xcb.h>

namespace {

// The splash's top row of labels is plain grey (192, 192, 192); the main window's background is
// not: a band more than this share grey is the splash's.
constexpr double SplashGreyShare = 0.3;
constexpr uint32_t SplashGrey = 0xc0c0c0;
// The rows of the band read, below the splash's top edge.
constexpr int BandTop = 2;
constexpr int BandRows = 28;
// Windows smaller than this are Qt's helpers, not forms.
constexpr int SmallestForm = 100;
constexpr int64_t WatchAfterMainMs = 1000;
// A pause between frames, so that watching leaves the program the processor.
constexpr auto FramePause = std::chrono::milliseconds(3);

template<typename T> using Reply = std::unique_ptr<T, decltype(&std::free)>;

int64_t NowMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

struct Form
{
    xcb_window_t id;
    int16_t x, y;
    uint16_t width, height;
};

// The mapped top-level windows of form size, in stacking order.
std::vector<Form> MappedForms(xcb_connection_t* c, xcb_window_t root)
{
    std::vector<Form> forms;
    Reply<xcb_query_tree_reply_t> tree(xcb_query_tree_reply(c, xcb_query_tree(c, root), nullptr),
                                       &std::free);
    if (!tree)
        return forms;
    const xcb_window_t* children = xcb_query_tree_children(tree.get());
    const int count = xcb_query_tree_children_length(tree.get());
    for (int i = 0; i < count; ++i) {
        Reply<xcb_get_window_attributes_reply_t> attributes(
            xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, children[i]), nullptr),
            &std::free);
        if (!attributes || attributes->map_state != XCB_MAP_STATE_VIEWABLE)
            continue;
        Reply<xcb_get_geometry_reply_t> geometry(
            xcb_get_geometry_reply(c, xcb_get_geometry(c, children[i]), nullptr), &std::free);
        if (geometry && geometry->width >= SmallestForm && geometry->height >= SmallestForm)
            forms.push_back(
                {children[i], geometry->x, geometry->y, geometry->width, geometry->height});
    }
    return forms;
}

// Whether the screen shows the splash's grey band where the splash stands (or stood).
bool ShowsSplashBand(xcb_connection_t* c, xcb_window_t root, const Form& splash)
{
    Reply<xcb_get_image_reply_t> image(
        xcb_get_image_reply(c,
                            xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, root, splash.x,
                                          int16_t(splash.y + BandTop), splash.width, BandRows, ~0u),
                            nullptr),
        &std::free);
    if (!image)
        return false;
    const int length = xcb_get_image_data_length(image.get());
    const auto* pixels = reinterpret_cast<const uint32_t*>(xcb_get_image_data(image.get()));
    const int count = length / 4;
    const int grey = int(std::count_if(pixels, pixels + count,
                                       [](uint32_t p) { return (p & 0xffffff) == SplashGrey; }));
    return count > 0 && grey > SplashGreyShare * count;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: splash_watch SECONDS\n");
        return 2;
    }
    const int64_t deadline = NowMs() + int64_t(std::atof(argv[1]) * 1000);
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c)) {
        std::fprintf(stderr, "splash_watch: no X display\n");
        return 1;
    }
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;

    constexpr int64_t Never = -1;
    std::optional<Form> splash;
    bool splashSeen = false;
    int64_t mainMapped = Never, splashUnmapped = Never, splashPixelsGone = Never;
    std::vector<int64_t> frames;
    while (NowMs() < deadline
           && !(mainMapped != Never && NowMs() > mainMapped + WatchAfterMainMs)) {
        std::this_thread::sleep_for(FramePause);
        const std::vector<Form> forms = MappedForms(c, root);
        const int64_t now = NowMs();
        if (!splash) {
            if (!forms.empty())
                splash = forms.front();
            continue;
        }
        const bool splashMapped = std::any_of(forms.begin(), forms.end(),
                                              [&](const Form& f) { return f.id == splash->id; });
        const bool otherMapped = std::any_of(forms.begin(), forms.end(),
                                             [&](const Form& f) { return f.id != splash->id; });
        const bool band = ShowsSplashBand(c, root, *splash);
        if (band && !splashSeen) {
            splashSeen = true;
            std::printf("splash_on_screen %lld\n", static_cast<long long>(now));
            std::fflush(stdout);
        }
        if (!splashSeen)
            continue;
        if (otherMapped && mainMapped == Never)
            mainMapped = now;
        if (!splashMapped && splashUnmapped == Never)
            splashUnmapped = now;
        if (mainMapped != Never) {
            frames.push_back(now);
            if (band)
                splashPixelsGone = Never;
            else if (splashPixelsGone == Never)
                splashPixelsGone = now;
        }
    }
    xcb_disconnect(c);
    if (mainMapped == Never) {
        std::fprintf(stderr, "splash_watch: no main window came\n");
        return 1;
    }
    std::printf("main_mapped %lld\n", static_cast<long long>(mainMapped));
    if (splashUnmapped != Never)
        std::printf("splash_unmapped %lld\n", static_cast<long long>(splashUnmapped));
    if (splashPixelsGone != Never)
        std::printf("splash_pixels_gone %lld\n", static_cast<long long>(splashPixelsGone));
    std::vector<int64_t> spacing;
    for (size_t i = 1; i < frames.size(); ++i)
        spacing.push_back(frames[i] - frames[i - 1]);
    std::sort(spacing.begin(), spacing.end());
    std::printf("frames %zu\nframe_ms %lld\n", frames.size(),
                static_cast<long long>(spacing.empty() ? 0 : spacing[spacing.size() / 2]));
    return 0;
}
