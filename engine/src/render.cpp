// The Renderer: pictures baked at the output scale, cached text, and the frame walk (scene
// drawables in sorting order, then the interface).
//
// Headless output goes through SDL's software renderer into a surface; it is plain integer
// code, so the same scene gives the same bytes on every run.
#include "engine/render.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <unordered_map>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "engine/log.h"
#include "engine/object.h"
#include "engine/scene.h"
#include "engine/ui.h"
#include "render_impl.h"
#include "soft_damage.h"
#include "text_raster.h"

namespace engine {

namespace detail {
void draw_interface(Context& context, Painter& painter);  // ui_draw.cpp
}

// ---- camera and letterbox

namespace {
struct LiveCameras : Context::Service {
  std::vector<Camera*> cameras;  // in the order they became active
};
LiveCameras& live_cameras(Context& context) {
  if (auto* live = context.service<LiveCameras>()) return *live;
  return context.install(std::make_unique<LiveCameras>());
}
}  // namespace

void Camera::on_enable() { live_cameras(context()).cameras.push_back(this); }
void Camera::on_disable() { std::erase(live_cameras(context()).cameras, this); }

CameraView CameraView::current(Context& context) {
  CameraView view;
  auto* live = context.service<LiveCameras>();
  if (live && !live->cameras.empty()) {
    const Camera* cam = live->cameras.front();
    view.center = cam->transform().position().xy();
    view.half_height = cam->half_height;
  }
  return view;
}

Vec2 CameraView::world_to_screen(Vec2 w) const {
  float k = pixels_per_unit();
  return {kReferenceWidth / 2 + (w.x - center.x) * k, kReferenceHeight / 2 - (w.y - center.y) * k};
}

Vec2 CameraView::screen_to_world(Vec2 s) const {
  float k = pixels_per_unit();
  return {center.x + (s.x - kReferenceWidth / 2) / k, center.y - (s.y - kReferenceHeight / 2) / k};
}

Affine2 CameraView::world_to_screen_map() const {
  float k = pixels_per_unit();
  return {k, 0, 0, -k, kReferenceWidth / 2 - center.x * k, kReferenceHeight / 2 + center.y * k};
}

Vec2 screen_to_world(Context& context, Vec2 screen) {
  return CameraView::current(context).screen_to_world(screen);
}
Vec2 world_to_screen(Context& context, Vec2 world) {
  return CameraView::current(context).world_to_screen(world);
}

Letterbox Letterbox::fit(int w, int h) {
  Letterbox box;
  box.scale = std::min(w / kReferenceWidth, h / kReferenceHeight);
  box.offset = {(w - kReferenceWidth * box.scale) / 2, (h - kReferenceHeight * box.scale) / 2};
  return box;
}

// ---- renderer

namespace {

// The font setting wins over the default, unless the context already chose its fonts.
Fonts& fonts_for(Context& context, const RendererOptions& options) {
  if (auto* f = context.service<Fonts>()) return *f;
  if (!options.font.empty()) return context.install(std::make_unique<Fonts>(options.font));
  return Fonts::of(context);
}

}  // namespace

Renderer::Renderer(Context& context, std::unique_ptr<Impl> impl)
    : context_(&context), impl_(std::move(impl)) {
#if defined(__GLIBC__)
  // A picture's bake paints into a buffer of four floats a pixel (megabytes) that is freed at
  // once. Once such a block has been freed, the allocator raises the size it maps on its own
  // to it, so the next bakes came from the heap and stayed resident until the trim: a screen
  // that bakes a dozen pictures at once rose 9 MB for ten seconds. A fixed size keeps them
  // mapped and handed back when freed.
  mallopt(M_MMAP_THRESHOLD, 512 << 10);
#endif
}

Renderer::~Renderer() {
  impl_->drop_caches();
  if (impl_->owns_renderer && impl_->sdl) SDL_DestroyRenderer(impl_->sdl);
  if (impl_->surface && impl_->surface != impl_->window_surface) SDL_FreeSurface(impl_->surface);
}

Renderer& Renderer::install_headless(Context& context, int width, int height, int threads) {
  RendererOptions options;
  options.threads = threads;
  options.width = width;
  options.height = height;
  return install(context, options);
}

Renderer& Renderer::install(Context& context, const RendererOptions& options) {
  auto impl = std::make_unique<Impl>();
  impl->context = &context;
  impl->options = options;
  impl->software = true;
  impl->owns_renderer = true;
  impl->fonts = &fonts_for(context, options);
  impl->create_surface(options.width, options.height);
  return context.install(std::unique_ptr<Renderer>(new Renderer(context, std::move(impl))));
}

Renderer& Renderer::install_window_surface(Context& context, void* window, const RendererOptions& options) {
  auto impl = std::make_unique<Impl>();
  impl->context = &context;
  impl->options = options;
  impl->software = true;
  impl->window = static_cast<SDL_Window*>(window);
  impl->fonts = &fonts_for(context, options);
  impl->attach_window_surface();
  return context.install(std::unique_ptr<Renderer>(new Renderer(context, std::move(impl))));
}

Renderer& Renderer::install_windowed(Context& context, void* window, void* sdl_renderer,
                                     const RendererOptions& options) {
  auto impl = std::make_unique<Impl>();
  impl->context = &context;
  impl->options = options;
  impl->window = static_cast<SDL_Window*>(window);
  impl->sdl = static_cast<SDL_Renderer*>(sdl_renderer);
  impl->fonts = &fonts_for(context, options);
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(impl->sdl, &w, &h);
  impl->set_size(w, h);
  return context.install(std::unique_ptr<Renderer>(new Renderer(context, std::move(impl))));
}

int Renderer::output_width() const { return impl_->w; }

Color Renderer::pixel(int x, int y) const {
  SDL_Surface* s = impl_->surface;
  if (!s || x < 0 || y < 0 || x >= s->w || y >= s->h) return {0, 0, 0, 0};
  Uint32 c = static_cast<const Uint32*>(s->pixels)[y * (s->pitch / 4) + x];
  return {((c >> 16) & 0xFF) / 255.0f, ((c >> 8) & 0xFF) / 255.0f, (c & 0xFF) / 255.0f, (c >> 24) / 255.0f};
}
int Renderer::output_height() const { return impl_->h; }
const Letterbox& Renderer::letterbox() const { return impl_->box; }
std::uint64_t Renderer::frames_drawn() const { return impl_->frame; }

bool Renderer::last_frame_changed() const { return impl_->changed; }
std::size_t Renderer::stored_draw_bytes() const { return impl_->soft_cache.bytes(); }
std::size_t Renderer::baked_pictures() const { return impl_->textures.size(); }
std::uint64_t Renderer::texts_laid_out() const { return impl_->texts_laid_out; }
double Renderer::last_redrawn_share() const {
  const Impl& im = *impl_;
  if (!im.surface) return 0;
  double px = 0;
  for (const detail::PixelBox& a : im.damage) px += static_cast<double>(a.x1 - a.x0) * (a.y1 - a.y0);
  return px / (static_cast<double>(im.surface->w) * im.surface->h);
}

void Renderer::present() {
  Impl& im = *impl_;
  if (!im.window_surface) return;
  // Only the areas the last frame drew again reach the screen.
  std::vector<SDL_Rect> rects;
  rects.reserve(im.damage.size());
  for (const detail::PixelBox& a : im.damage) rects.push_back({a.x0, a.y0, a.x1 - a.x0, a.y1 - a.y0});
  if (im.surface != im.window_surface)
    for (SDL_Rect& rect : rects) {
      SDL_Rect to = rect;
      SDL_BlitSurface(im.surface, &rect, im.window_surface, &to);
    }
  if (!rects.empty()) SDL_UpdateWindowSurfaceRects(im.window, rects.data(), static_cast<int>(rects.size()));
}

void Renderer::resize(int width, int height) {
  if (impl_->window && impl_->software) {
    // SDL drops the old window surface on a resize; the new one may differ in size.
    impl_->attach_window_surface();
    return;
  }
  if (width == impl_->w && height == impl_->h) return;
  if (impl_->software) {
    impl_->drop_caches();
    SDL_FreeSurface(impl_->surface);
    impl_->create_surface(width, height);
  } else {
    impl_->set_size(width, height);
  }
}

void Renderer::release_output() {
  impl_->drop_caches();
  if (impl_->owns_renderer && impl_->sdl) SDL_DestroyRenderer(impl_->sdl);
  impl_->sdl = nullptr;
  if (impl_->surface && impl_->surface != impl_->window_surface) SDL_FreeSurface(impl_->surface);
  impl_->surface = impl_->window_surface = nullptr;
  impl_->window = nullptr;
}

void Renderer::draw_frame() {
  Impl& im = *impl_;
  if (im.software ? !im.surface : !im.sdl) return;
  im.camera = CameraView::current(*context_);
  im.clips.clear();
  im.commands.clear();
  auto byte = [](float v) { return static_cast<Uint8>(std::lround(clamp01(v) * 255)); };
  Uint8 r = byte(im.options.clear.r), g = byte(im.options.clear.g), b = byte(im.options.clear.b);
  if (!im.software) {
    SDL_RenderSetClipRect(im.sdl, nullptr);
    SDL_SetRenderDrawColor(im.sdl, r, g, b, 255);
    SDL_RenderClear(im.sdl);
  }

  Painter painter(*this);
  const Letterbox& box = im.box;

  using Item = Impl::DrawItem;
  std::vector<Item>& items = im.draw_items;
  items.clear();
  context_->scene().for_each_drawn([&](Component& c) {
    auto* d = static_cast<SceneDrawable*>(&c);  // only drawables mark themselves drawn
    items.push_back({d->sorting_order, items.size(), d});
  });
  auto by_order = [](const Item& a, const Item& b) { return a.order < b.order; };
  // Most frames most drawables share an order; a sorted list needs no merge buffer.
  if (!std::is_sorted(items.begin(), items.end(), by_order))
    std::stable_sort(items.begin(), items.end(), by_order);
  for (auto& item : items) item.drawable->draw(painter);

  // The world runs on into the letterbox bars (a screen of another shape sees more of it); the
  // interface keeps to the frame's width (see Letterbox::canvas_area).
  painter.push_clip(box.interface_clip(im.h));
  detail::draw_interface(*context_, painter);
  painter.pop_clip();
  if (im.software) {
    // The same draws give the same pixels, so a still screen costs the walk alone.
    im.changed =
        !im.whole_frame_drawn || !std::equal(im.commands.begin(), im.commands.end(), im.last_commands.begin(),
                                             im.last_commands.end(), detail::soft_same_pixels);
    if (im.changed) {
      const int w = im.surface->w, h = im.surface->h;
      // Only what changed is drawn again, and each area as the whole frame would have it.
      if (im.whole_frame_drawn) {
        im.damage = detail::soft_damage(im.last_commands, im.commands, w, h, 32, &im.opaque_boxes);
      } else {
        im.damage.assign(1, {0, 0, w, h});
        im.opaque_boxes.clear();
      }
      im.whole_frame_drawn = true;
      if (im.commands.empty() || !detail::covers_opaquely(im.commands.front(), w, h))
        for (const detail::PixelBox& a : im.damage) {
          SDL_Rect rect{a.x0, a.y0, a.x1 - a.x0, a.y1 - a.y0};
          SDL_FillRect(im.surface, &rect, 0xFF000000u | r << 16 | g << 8 | b);
        }
      detail::soft_execute_areas(static_cast<std::uint32_t*>(im.surface->pixels), im.surface->pitch / 4,
                                 im.commands, im.damage, im.options.threads, &im.soft_cache);
      std::swap(im.commands, im.last_commands);
    }
    im.commands.clear();
    // The commands kept now are this frame's (or equal to them): none names a picture
    // retired before the frame began.
    im.retired.clear();
    std::swap(im.retired, im.retiring);
  }
  ++im.frame;
  im.evict_texts();
#if defined(__GLIBC__)
  // Texts and moving draws come and go every frame, and the allocator keeps the pages they
  // freed: handing them back now and then keeps the resident size where the frame needs it.
  if (im.frame % 600 == 0) malloc_trim(0);
#endif
}

bool Renderer::save_png(const std::filesystem::path& path, std::string* error) {
  auto fail = [&](std::string message) {
    message = "screenshot '" + path.string() + "': " + message;
    log_error(message);
    if (error) *error = message;
    return false;
  };
  Impl& im = *impl_;
  SDL_Surface* shot = im.surface;
  SDL_Surface* read = nullptr;
  if (!im.software) {
    read = SDL_CreateRGBSurfaceWithFormat(0, im.w, im.h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!read ||
        SDL_RenderReadPixels(im.sdl, nullptr, SDL_PIXELFORMAT_ARGB8888, read->pixels, read->pitch) != 0) {
      if (read) SDL_FreeSurface(read);
      return fail(std::string("cannot read the window: ") + SDL_GetError());
    }
    shot = read;
  }
  if (!shot) return fail("nothing drawn");
  std::error_code ec;
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
  std::filesystem::path tmp = path;
  tmp += ".tmp";
  int rc = IMG_SavePNG(shot, tmp.string().c_str());
  if (read) SDL_FreeSurface(read);
  if (rc != 0) {
    std::filesystem::remove(tmp, ec);
    return fail(std::string("cannot write: ") + IMG_GetError());
  }
  std::filesystem::rename(tmp, path, ec);
  if (ec) {
    std::filesystem::remove(tmp, ec);
    return fail("cannot rename the temporary file: " + ec.message());
  }
  return true;
}

// ---- impl

void Renderer::Impl::create_surface(int width, int height) {
  width = std::max(1, width);
  height = std::max(1, height);
  last_commands.clear();
  whole_frame_drawn = false;
  surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!surface) log_error(std::string("renderer: cannot create the output surface: ") + SDL_GetError());
  set_size(width, height);
}

void Renderer::Impl::attach_window_surface() {
  if (surface && surface != window_surface) SDL_FreeSurface(surface);
  surface = nullptr;
  last_commands.clear();
  whole_frame_drawn = false;
  window_surface = SDL_GetWindowSurface(window);
  if (!window_surface) {
    log_error(std::string("renderer: no surface for the window: ") + SDL_GetError());
    return;
  }
  Uint32 f = window_surface->format->format;
  if (f == SDL_PIXELFORMAT_ARGB8888 || f == SDL_PIXELFORMAT_RGB888) {
    surface = window_surface;
    set_size(surface->w, surface->h);
  } else {
    create_surface(window_surface->w, window_surface->h);
  }
}

void Renderer::Impl::set_size(int width, int height) {
  Letterbox next = Letterbox::fit(width, height);
  if (next.scale != box.scale) drop_caches();
  w = width;
  h = height;
  box = next;
  if (auto* ui = context->service<UiSystem>()) ui->set_canvas_area(box.canvas_area());
}

void Renderer::Impl::drop_caches() {
  for (auto& [name, t] : textures)
    if (t.texture) SDL_DestroyTexture(t.texture);
  textures.clear();
  for (auto& [key, t] : texts)
    if (t.texture) SDL_DestroyTexture(t.texture);
  texts.clear();
  text_sizes.clear();
  soft_cache.clear();
  // The pictures the last frame's commands name are gone with the caches.
  last_commands.clear();
  whole_frame_drawn = false;
  retiring.clear();
  retired.clear();
}

void Renderer::Impl::retire(std::shared_ptr<const detail::SoftImage>& image) {
  if (image) retiring.push_back(std::move(image));
}

BakedTexture* Renderer::Impl::texture_for(std::string_view name) {
  if (name.empty()) name = "white";
  key.assign(name);
  auto it = textures.find(key);
  // (the book keeps each entry where it is for good, re-registered or not)
  if (it != textures.end() && it->second.entry->version == it->second.version) {
    it->second.last_used = frame;
    return &it->second;
  }
  if (!book) book = &PictureBook::of(*context);
  const PictureBook::Entry* entry = book->find(name);
  if (!entry) {
    if (missing_logged.insert(key).second) log_warning("renderer: no picture named '" + key + "'");
    return nullptr;
  }
  if (it != textures.end()) {
    if (it->second.texture) SDL_DestroyTexture(it->second.texture);
    retire(it->second.soft);
  }
  if (software && entry->rays) {
    // Worked out where drawn: no texels baked or kept. Sized as a bake would be, so that
    // draws map onto it the same way.
    const int w = art::Image::pixels_for(entry->size.x, box.scale),
              h = art::Image::pixels_for(entry->size.y, box.scale);
    const art::RaysLook& look = *entry->rays;
    const int count = std::clamp(look.count, 1, detail::kMaxRays);
    const float period = 2 * kPi / static_cast<float>(count);
    auto byte = [](float v) { return static_cast<std::uint32_t>(std::lround(clamp01(v) * 255)); };
    const detail::SoftRays rays{w / 2.0f,
                                h / 2.0f,
                                look.radius * static_cast<float>(w) / entry->size.x,
                                count,
                                std::clamp(look.width_deg * kDegToRad, 0.0f, period),
                                clamp01(look.color.a),
                                byte(look.color.r) << 16 | byte(look.color.g) << 8 | byte(look.color.b)};
    BakedTexture& baked = textures[key];
    baked = {nullptr, w, h, entry->size, entry->border, entry->version, entry, {}};
    baked.soft = std::make_shared<detail::SoftImage>(detail::soft_rays_image(w, h, rays));
    baked.last_used = frame;
    return &baked;
  }
  art::Image image(entry->size.x, entry->size.y, box.scale);
  if (entry->recipe) entry->recipe(image);
  auto pixels = image.to_argb8();
  if (software) {
    // The painting's floats (four a pixel) go before the picture is made from its bytes:
    // a level's new pattern tile held all three at once, the run's peak of memory.
    const int w = image.width(), h = image.height();
    image = {};
    BakedTexture& baked = textures[key];
    baked = {nullptr, w, h, entry->size, entry->border, entry->version, entry, {}};
    baked.soft = std::make_shared<detail::SoftImage>(detail::soft_from_straight(pixels.data(), w, h, w));
    baked.last_used = frame;
    return &baked;
  }
  SDL_Texture* tex = SDL_CreateTexture(sdl, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, image.width(),
                                       image.height());
  if (tex) {
    SDL_UpdateTexture(tex, nullptr, pixels.data(), image.width() * 4);
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(tex, software ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
  }
  BakedTexture& baked = textures[key];
  baked = {tex, image.width(), image.height(), entry->size, entry->border, entry->version, entry, {}};
  baked.last_used = frame;
  return &baked;
}

BakedTexture* Renderer::Impl::text_texture(const detail::TextRasterRequest& r, const TextStandIn* stand_in,
                                           float* size_ratio) {
  // The fields' bytes, not their digits: a key is built for every text every frame. The
  // sizes lead, so the rest of it names the text at every size.
  auto put = [this](auto v) { key.append(reinterpret_cast<const char*>(&v), sizeof v); };
  auto put_color = [&](Color c) {
    put(static_cast<int>(c.r * 255)), put(static_cast<int>(c.g * 255)), put(static_cast<int>(c.b * 255));
  };
  key.clear();
  put(r.px), put(r.outline_px), put(r.wrap_px);
  const std::size_t sizes_end = key.size();
  put(r.bold), put(static_cast<int>(r.align)), put(r.line_spacing + 0.0f);  // (-0 is 0)
  put_color(r.color), put_color(r.outline_color);
  key.append(r.utf8);
  *size_ratio = 1;
  auto it = texts.find(key);
  if (it != texts.end()) {
    it->second.last_used = frame;
    return it->second.baked.ready() ? &it->second.baked : nullptr;
  }
  if (stand_in) {
    // A new size a few frames after another new size: the text is changing size (a pop-in,
    // a pulse). Laying it out at every size cost more than the rest of the frame's drawing, so
    // it is drawn scaled down from one of a few sizes a little above it, the first of which is
    // its size at rest, until it has held one size for a few frames (an eased tween's last
    // whole-pixel sizes hold for two frames each: each was laid out for nothing).
    constexpr int kSettledFrames = 3;
    TextSizes& sizes = text_sizes[key.substr(sizes_end)];
    const bool recent = sizes.seen && sizes.last_miss + 8 >= frame;
    sizes.seen = true;
    sizes.held = recent && sizes.last_miss_px == r.px ? sizes.held + 1 : 0;
    const bool changing = recent && (sizes.last_miss_px != r.px || sizes.held < kSettledFrames);
    sizes.last_miss = frame;
    sizes.last_miss_px = r.px;
    if (changing) {
      const detail::TextRasterRequest near = (*stand_in)(r.px);
      if (near.px >= r.px) {
        float unused;
        BakedTexture* t = text_texture(near, nullptr, &unused);
        if (t) *size_ratio = static_cast<float>(r.px) / near.px;
        return t;
      }
    }
  }
  CachedText& entry = texts[key];
  entry.last_used = frame;
  SDL_Surface* s = detail::rasterise_text(*fonts, r);
  ++texts_laid_out;
  if (!s) return nullptr;
  if (software) {
    entry.baked = {nullptr, s->w, s->h,    {static_cast<float>(s->w), static_cast<float>(s->h)},
                   {},      0,    nullptr, {}};
    entry.baked.soft = std::make_shared<detail::SoftImage>(
        detail::soft_from_straight(static_cast<const std::uint32_t*>(s->pixels), s->w, s->h, s->pitch / 4));
    SDL_FreeSurface(s);
    return &entry.baked;
  }
  entry.texture = SDL_CreateTextureFromSurface(sdl, s);
  if (entry.texture) {
    SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(entry.texture, software ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
  }
  entry.baked = {entry.texture, s->w, s->h, {static_cast<float>(s->w), static_cast<float>(s->h)}, {}, 0,
                 nullptr,       {}};
  SDL_FreeSurface(s);
  return entry.texture ? &entry.baked : nullptr;
}

void Renderer::Impl::record(const BakedTexture& t, const Rect& src, const Affine2& map, const Rect& rect,
                            const Color& tint, const detail::RadialMask* mask) {
  int x0 = 0, y0 = 0, x1 = surface->w, y1 = surface->h;
  if (!clips.empty()) {
    const SDL_Rect& r = clips.back();
    x0 = std::max(0, r.x), y0 = std::max(0, r.y);
    x1 = std::min(surface->w, r.x + r.w), y1 = std::min(surface->h, r.y + r.h);
  }
  if (x0 >= x1 || y0 >= y1) return;
  // Written where it stays: a frame records hundreds.
  detail::SoftCommand& c = commands.emplace_back();
  c.set_image(*t.soft);
  c.src = src, c.rect = rect, c.map = map, c.tint = tint;
  // Shrunk to less than half both ways: the picture at half the size, as often as it takes.
  if (rect.w != 0 && rect.h != 0) {
    const Affine2 inv = map.inverse();
    const float sx = src.w / rect.w, sy = src.h / rect.h;
    // Squared texel steps along the output's x and y (every draw asks, every frame).
    float x2 = sx * inv.a * sx * inv.a + sy * inv.b * sy * inv.b;
    float y2 = sx * inv.c * sx * inv.c + sy * inv.d * sy * inv.d;
    while (x2 >= 4 && y2 >= 4) {
      const detail::SoftImage* half = detail::soft_half(*c.image);
      if (!half) break;
      c.set_image(*half);
      c.src = {c.src.x / 2, c.src.y / 2, c.src.w / 2, c.src.h / 2};
      x2 /= 4, y2 /= 4;
    }
  }
  c.masked = mask != nullptr;
  if (mask) c.mask = *mask;
  c.clip_x0 = x0, c.clip_y0 = y0, c.clip_x1 = x1, c.clip_y1 = y1;
}

void Renderer::Impl::evict_texts() {
  // Texts that change every frame (timers) would pile up; keep what was used lately.
  if (frame % 30 != 0) return;
  constexpr std::uint64_t kKeep = 30;
  for (auto it = texts.begin(); it != texts.end();) {
    if (frame - it->second.last_used > kKeep) {
      // (headless texts hold only their own pixels)
      if (it->second.texture) SDL_DestroyTexture(it->second.texture);
      retire(it->second.baked.soft);
      it = texts.erase(it);
    } else {
      ++it;
    }
  }
  std::erase_if(text_sizes, [&](const auto& entry) { return frame - entry.second.last_miss > kKeep; });
  // Pictures are baked when first drawn; one not drawn for a minute (a screen left, a colour
  // of virus gone) is dropped and baked again if it comes back, so memory follows what is
  // shown instead of all that has been.
  for (auto it = textures.begin(); it != textures.end();) {
    if (frame - it->second.last_used > Renderer::kKeepPictureFrames) {
      if (it->second.texture) SDL_DestroyTexture(it->second.texture);
      retire(it->second.soft);
      it = textures.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace engine
