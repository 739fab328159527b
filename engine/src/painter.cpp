// The drawing primitives: textured rectangles through any affine map (axis-aligned ones
// as plain blits, the rest as two triangles), repeating windows, nine-slice, fills, text.
#include <SDL.h>

#include <array>
#include <cmath>

#include "engine/render.h"
#include "render_impl.h"

namespace engine {

namespace {

// Rounds instead of cutting off: 0.5 becomes 128, not 127.
Uint8 to_byte(float v) { return static_cast<Uint8>(std::lround(clamp01(v) * 255)); }

// The source rectangle, in texture pixels, that a Picture shows.
Rect region_px(const BakedTexture& t, const Picture& p) {
  if (p.whole()) return {0, 0, static_cast<float>(t.w), static_cast<float>(t.h)};
  // Regions are given in nominal units. A picture of nominal width 100 baked 200 pixels wide has a
  // factor of 2, so a region at x 10 starts at pixel 20.
  float kx = t.w / t.nominal.x, ky = t.h / t.nominal.y;
  return {p.region.x * kx, p.region.y * ky, p.region.w * kx, p.region.h * ky};
}

// Tests the bounding box, so a rotated rectangle that only comes near the screen may still be
// drawn. Anything thinner than 0.05 pixels counts as off screen too.
bool off_screen(const Renderer::Impl& im, const std::array<Vec2, 4>& pts) {
  float x0 = pts[0].x, x1 = pts[0].x, y0 = pts[0].y, y1 = pts[0].y;
  for (auto& p : pts) {
    x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
  }
  return x1 < 0 || y1 < 0 || x0 > im.w || y0 > im.h || x1 - x0 < 0.05f || y1 - y0 < 0.05f;
}

// The tint stays on the texture after the draw, so each path that draws with it has to set its
// own.
void set_tint(SDL_Texture* t, Color c) {
  SDL_SetTextureColorMod(t, to_byte(c.r), to_byte(c.g), to_byte(c.b));
  SDL_SetTextureAlphaMod(t, to_byte(c.a));
}

// One textured rectangle: `src` in texture pixels onto `rect` of the local space.
// (Rectangles by reference: passed in registers, they were stored in halves and read back
// whole, which stalls on every draw.)
void blit(Renderer::Impl& im, const BakedTexture& t, const Rect& src, const Affine2& m, const Rect& rect,
          const Color& tint) {
  if (!t.ready() || tint.a <= 0.002f) return;
  // In software mode the draw is recorded with its map; the culling and pixel snapping below are
  // for SDL only.
  if (im.software) return im.record(t, src, m, rect, tint);
  // The corners go around the rectangle, so 0 and 2 are opposite each other. The flip test and the
  // triangle indices below rely on this order.
  std::array<Vec2, 4> p{m.apply(rect.min()), m.apply({rect.x + rect.w, rect.y}), m.apply(rect.max()),
                        m.apply({rect.x, rect.y + rect.h})};
  if (off_screen(im, p)) return;
  set_tint(t.texture, tint);
  if (m.axis_aligned()) {
    SDL_FRect dst{std::min(p[0].x, p[2].x), std::min(p[0].y, p[2].y), std::fabs(p[2].x - p[0].x),
                  std::fabs(p[2].y - p[0].y)};
    // Snap to whole pixels so that a picture drawn at its baked size stays a 1:1 copy.
    float x1 = std::round(dst.x + dst.w), y1 = std::round(dst.y + dst.h);
    // Edges are rounded, not sizes, so rectangles that share an edge still meet. From 10.4 with
    // width 5.2 the far edge 15.6 becomes 16 and the near one 10, giving width 6. The far edges
    // must be computed before `dst` changes.
    dst.x = std::round(dst.x), dst.y = std::round(dst.y);
    dst.w = x1 - dst.x, dst.h = y1 - dst.y;
    if (dst.w < 1 || dst.h < 1) return;
    // The source is rounded edge by edge as well and keeps at least one texel, since SDL takes
    // whole pixels here.
    SDL_Rect s{
        static_cast<int>(std::lround(src.x)), static_cast<int>(std::lround(src.y)),
        std::max(1, static_cast<int>(std::lround(src.x + src.w)) - static_cast<int>(std::lround(src.x))),
        std::max(1, static_cast<int>(std::lround(src.y + src.h)) - static_cast<int>(std::lround(src.y)))};
    // `dst` has lost its direction through the minimum and absolute value, so mirroring is read
    // from the corners.
    int flip = (p[2].x < p[0].x ? SDL_FLIP_HORIZONTAL : 0) | (p[2].y < p[0].y ? SDL_FLIP_VERTICAL : 0);
    if (flip == 0)
      SDL_RenderCopyF(im.sdl, t.texture, &s, &dst);
    else
      SDL_RenderCopyExF(im.sdl, t.texture, &s, &dst, 0, nullptr, static_cast<SDL_RendererFlip>(flip));
    return;
  }
  SDL_Color col{to_byte(tint.r), to_byte(tint.g), to_byte(tint.b), to_byte(tint.a)};
  // SDL_RenderGeometry wants texture coordinates from 0 to 1: pixels 50 to 100 of a texture 200
  // wide become 0.25 to 0.5.
  float u0 = src.x / t.w, v0 = src.y / t.h, u1 = (src.x + src.w) / t.w, v1 = (src.y + src.h) / t.h;
  SDL_Vertex v[4] = {{{p[0].x, p[0].y}, col, {u0, v0}},
                     {{p[1].x, p[1].y}, col, {u1, v0}},
                     {{p[2].x, p[2].y}, col, {u1, v1}},
                     {{p[3].x, p[3].y}, col, {u0, v1}}};
  static constexpr int kIndices[6] = {0, 1, 2, 0, 2, 3};
  // The vertices carry the tint on this path; the texture must not keep the one from an earlier
  // blit.
  SDL_SetTextureColorMod(t.texture, 255, 255, 255);
  SDL_SetTextureAlphaMod(t.texture, 255);
  SDL_RenderGeometry(im.sdl, t.texture, v, 4, kIndices, 6);
}

}  // namespace

const Letterbox& Painter::letterbox() const { return renderer_->impl().box; }
const CameraView& Painter::camera() const { return renderer_->impl().camera; }
Affine2 Painter::world_map() const { return letterbox().map() * camera().world_to_screen_map(); }

// `uv` is a window in fractions of the shown picture: 0, 0, 1, 1 is all of it, and a window
// reaching beyond that repeats the picture. A name without a texture draws nothing.
void Painter::image(const Picture& picture, const Affine2& m, Rect rect, Color tint, Rect uv) {
  Renderer::Impl& im = renderer_->impl();
  BakedTexture* t = im.texture_for(picture.name);
  if (!t) return;
  Rect reg = region_px(*t, picture);
  // Rounding can push a window slightly past 1; the tolerance keeps that from adding a sliver of
  // another repetition.
  constexpr float kEps = 1e-4f;
  if (uv.x >= -kEps && uv.y >= -kEps && uv.x + uv.w <= 1 + kEps && uv.y + uv.h <= 1 + kEps) {
    blit(im, *t, {reg.x + uv.x * reg.w, reg.y + uv.y * reg.h, uv.w * reg.w, uv.h * reg.h}, m, rect, tint);
    return;
  }
  // A window past the picture's edge: one piece per repetition it overlaps.
  if (uv.w <= 0 || uv.h <= 0) return;
  // Walks the unit cells the window overlaps. A window from 0.5 with width 2 meets cells 0, 1 and
  // 2, which show 0.5 to 1, 0 to 1 and 0 to 0.5 and take a quarter, a half and a quarter of the
  // rectangle. Floor makes it work below zero too: -0.25 lies in cell -1.
  for (float cy = std::floor(uv.y); cy < uv.y + uv.h - kEps; cy += 1) {
    float a0 = std::max(uv.y, cy), a1 = std::min(uv.y + uv.h, cy + 1);
    for (float cx = std::floor(uv.x); cx < uv.x + uv.w - kEps; cx += 1) {
      float b0 = std::max(uv.x, cx), b1 = std::min(uv.x + uv.w, cx + 1);
      // The piece is placed by its share of the window, while its source below is measured from
      // the start of its cell.
      Rect piece{rect.x + (b0 - uv.x) / uv.w * rect.w, rect.y + (a0 - uv.y) / uv.h * rect.h,
                 (b1 - b0) / uv.w * rect.w, (a1 - a0) / uv.h * rect.h};
      Rect src{reg.x + (b0 - cx) * reg.w, reg.y + (a0 - cy) * reg.h, (b1 - b0) * reg.w, (a1 - a0) * reg.h};
      blit(im, *t, src, m, piece, tint);
    }
  }
}

// Cuts the rectangle and the texture into three columns and three rows and blits the nine pairs.
// Corners keep their border size and the parts between them stretch.
void Painter::sliced(const Picture& picture, const Affine2& m, Rect rect, Color tint, float border_scale) {
  Renderer::Impl& im = renderer_->impl();
  BakedTexture* t = im.texture_for(picture.name);
  if (!t) return;
  Rect reg = region_px(*t, picture);
  Insets b = t->border;
  // The borders belong to the whole texture, so a picture showing only a region is stretched in
  // one piece.
  if (b.empty() || !picture.whole()) return blit(im, *t, reg, m, rect, tint);
  float kx = t->w / t->nominal.x, ky = t->h / t->nominal.y;
  // Borders shrink together when the rectangle is smaller than both of them.
  float fit_x = std::min(1.0f, std::fabs(rect.w) / std::max(1e-4f, (b.left + b.right) * border_scale));
  // With top and bottom borders of 20 each and a height of 30 the factor is 30 / 40 = 0.75: each
  // border is drawn 15 high and nothing is left for the middle. The small minimum avoids dividing
  // by zero when there is no border on this axis.
  float fit_y = std::min(1.0f, std::fabs(rect.h) / std::max(1e-4f, (b.top + b.bottom) * border_scale));
  // A negative size runs the other way, so borders must step inwards with its sign: from 100 with
  // width -60 and borders of 10 the cuts are 100, 90, 50 and 40.
  float sx = rect.w < 0 ? -1.0f : 1.0f, sy = rect.h < 0 ? -1.0f : 1.0f;
  float lx[4] = {rect.x, rect.x + sx * b.left * border_scale * fit_x,
                 rect.x + rect.w - sx * b.right * border_scale * fit_x, rect.x + rect.w};
  float ly[4] = {rect.y, rect.y + sy * b.top * border_scale * fit_y,
                 rect.y + rect.h - sy * b.bottom * border_scale * fit_y, rect.y + rect.h};
  // The source cuts ignore the fit factor: squeezed borders still show their full texels, only
  // smaller.
  float px[4] = {reg.x, reg.x + b.left * kx, reg.x + reg.w - b.right * kx, reg.x + reg.w};
  float py[4] = {reg.y, reg.y + b.top * ky, reg.y + reg.h - b.bottom * ky, reg.y + reg.h};
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i) {
      // Borders may use up the whole texture. Blit would then stretch its minimum of one texel
      // over the middle, so empty source strips are skipped.
      if (px[i + 1] - px[i] < 0.01f || py[j + 1] - py[j] < 0.01f) continue;
      blit(im, *t, {px[i], py[j], px[i + 1] - px[i], py[j + 1] - py[j]}, m,
           {lx[i], ly[j], lx[i + 1] - lx[i], ly[j + 1] - ly[j]}, tint);
    }
}

// Straight fills crop the rectangle and the window by the same fraction, so the picture is
// uncovered and not squeezed. The remaining methods draw a fan of triangles around the center.
void Painter::filled(const Picture& picture, const Affine2& m, Rect rect, Color tint, FillMethod method,
                     float amount, FillOrigin origin, bool clockwise) {
  amount = clamp01(amount);
  if (amount <= 0) return;
  if (amount >= 1) return image(picture, m, rect, tint);
  if (method == FillMethod::Horizontal) {
    // An amount of 0.25 from origin 1 starts at 0.75: on a width of 200, the last 50 are drawn.
    float u0 = origin == 1 ? 1 - amount : 0;
    return image(picture, m, {rect.x + u0 * rect.w, rect.y, amount * rect.w, rect.h}, tint,
                 {u0, 0, amount, 1});
  }
  if (method == FillMethod::Vertical) {
    // Texel row 0 is the top of the picture; origin 0 grows from the bottom.
    float v0 = origin == 1 ? 0 : 1 - amount;
    return image(picture, m, {rect.x, rect.y + v0 * rect.h, rect.w, amount * rect.h}, tint,
                 {0, v0, 1, amount});
  }
  Renderer::Impl& im = renderer_->impl();
  BakedTexture* t = im.texture_for(picture.name);
  // The fan does not pass through blit, so blit's early exits are repeated here.
  if (!t || !t->ready() || tint.a <= 0.002f) return;
  Rect reg = region_px(*t, picture);
  if (im.software) {
    detail::RadialMask mask{90.0f * (origin % 4), 360.0f * amount * (clockwise ? 1 : -1)};
    return im.record(*t, reg, m, rect, tint, &mask);
  }
  // Angles clockwise from the origin side, in the picture's own (u right, v down) space.
  float start = 90.0f * (origin % 4);
  // The sign holds the direction: a negative sweep runs counterclockwise.
  float sweep = 360.0f * amount * (clockwise ? 1 : -1);
  // The outline needs a point at each picture corner the sweep passes, or a triangle would cut
  // that corner off. Clockwise from 90 with an amount of 0.5 it becomes 90, 135, 225, 270. Corners
  // are tried in several turns because the sweep can end anywhere from -360 to 630.
  std::vector<float> angles{start};
  for (float corner = 45; corner < 360; corner += 90) {
    for (float k = -360; k <= 720; k += 360) {
      float a = corner + k;
      bool between = clockwise ? (a > start && a < start + sweep) : (a < start && a > start + sweep);
      if (between) angles.push_back(a);
    }
  }
  // The loops find corners out of order; the fan needs them in sweep order. The start stays first
  // and the end is added afterwards.
  std::sort(angles.begin() + 1, angles.end(), [&](float a, float b) { return clockwise ? a < b : a > b; });
  angles.push_back(start + sweep);
  // Stretches a direction from the center until it meets the border of the unit square. With v
  // pointing down, 0 degrees gives (0.5, 0), 45 gives the corner (1, 0) and 90 gives (1, 0.5).
  auto edge_point = [](float deg) {
    float r = deg * kDegToRad;
    Vec2 d{std::sin(r), -std::cos(r)};
    float s = 0.5f / std::max(std::fabs(d.x), std::fabs(d.y));
    return Vec2{0.5f + d.x * s, 0.5f + d.y * s};
  };
  SDL_Color col{to_byte(tint.r), to_byte(tint.g), to_byte(tint.b), to_byte(tint.a)};
  auto vertex = [&](Vec2 uv) {
    Vec2 p = m.apply({rect.x + uv.x * rect.w, rect.y + uv.y * rect.h});
    return SDL_Vertex{{p.x, p.y}, col, {(reg.x + uv.x * reg.w) / t->w, (reg.y + uv.y * reg.h) / t->h}};
  };
  // The center is vertex 0 and is shared by all triangles; each neighboring pair of outline points
  // adds one.
  std::vector<SDL_Vertex> verts{vertex({0.5f, 0.5f})};
  for (float a : angles) verts.push_back(vertex(edge_point(a)));
  std::vector<int> idx;
  for (std::size_t i = 1; i + 1 < verts.size(); ++i)
    idx.insert(idx.end(), {0, static_cast<int>(i), static_cast<int>(i + 1)});
  SDL_SetTextureColorMod(t->texture, 255, 255, 255);
  SDL_SetTextureAlphaMod(t->texture, 255);
  SDL_RenderGeometry(im.sdl, t->texture, verts.data(), static_cast<int>(verts.size()), idx.data(),
                     static_cast<int>(idx.size()));
}

// Text is rasterized at its size on the output and then measured back into local units, so that
// the map brings it to the screen near 1:1.
void Painter::text(std::string_view utf8, const TextStyle& style, const Affine2& m, Rect rect, Color color,
                   TextAlign align, TextVAlign valign, bool wrap) {
  if (utf8.empty() || color.a <= 0.002f) return;
  Renderer::Impl& im = renderer_->impl();
  const float scale = m.mean_scale();
  auto request = [&](float k) {
    detail::TextRasterRequest r;
    r.utf8 = utf8;
    r.px = static_cast<int>(std::lround(style.size * k));
    r.bold = style.bold;
    // An outline that was asked for never rounds away to nothing.
    r.outline_px = style.outline > 0 ? std::max(1, static_cast<int>(std::lround(style.outline * k))) : 0;
    r.wrap_px = wrap ? static_cast<int>(std::fabs(rect.w) * k) : 0;
    r.line_spacing = style.line_spacing;
    r.align = align;
    // Rasterized opaque; the alpha is applied when blitting, so fading a text does not change the
    // request.
    r.color = color.with_alpha(1);
    r.outline_color = style.outline_color.with_alpha(1);
    return r;
  };
  const detail::TextRasterRequest r = request(scale);
  // A scale of zero ends here as well, before the divisions by it below.
  if (r.px < 2) return;
  // Sizes from the one at rest (the output's scale alone: its own and its parents' scales at
  // 1) up in steps of a quarter, so that a text growing or pulsing is laid out a few times.
  // (Captures small enough for std::function to hold without allocating, on every text drawn.)
  const Renderer::Impl::TextStandIn stand_in = [&request, rest = letterbox().scale,
                                                size = style.size](int min_px) {
    // With a rest scale of 1, size 20 and at least 30 pixels wanted, the steps give 20, 25 and 31,
    // so `k` ends at 1.5625. The limit of 40 ends the loop when growing cannot help, as with a
    // size of 0.
    float k = rest;
    for (int i = 0; i < 40 && std::lround(size * k) < min_px; ++i) k *= 1.25f;
    return request(k);
  };
  float size_ratio = 1;
  // `stand_in` refers to locals of this call, so it must not be kept beyond it.
  BakedTexture* t = im.text_texture(r, &stand_in, &size_ratio);
  if (!t) return;
  // Texture pixels back to local units: 300 pixels at scale 2 and a ratio of 1 are 150 units.
  float lw = t->w * size_ratio / scale, lh = t->h * size_ratio / scale;
  float sx = rect.w < 0 ? -1.0f : 1.0f, sy = rect.h < 0 ? -1.0f : 1.0f;
  float aw = std::fabs(rect.w), ah = std::fabs(rect.h);
  // May be negative: a text of 140 centered in 100 starts at -20 and sticks out evenly on both
  // sides.
  float dx = align == TextAlign::Left ? 0 : align == TextAlign::Center ? (aw - lw) / 2 : aw - lw;
  float dy = valign == TextVAlign::Top ? 0 : valign == TextVAlign::Middle ? (ah - lh) / 2 : ah - lh;
  Rect place{rect.x + sx * dx, rect.y + sy * dy, sx * lw, sy * lh};
  // Text outside a flipped or mirrored space still reads left to right, top to bottom.
  if (sx < 0) place = {place.x + place.w, place.y, -place.w, place.h};
  // White tint, because the raster already holds the text and outline colors.
  blit(im, *t, {0, 0, static_cast<float>(t->w), static_cast<float>(t->h)}, m, place, {1, 1, 1, color.a});
}

// Rounds outwards so that partly covered pixels stay visible: from 10.3 with width 5.2 the clip
// spans 10 to 16. Each clip is cut by the one below it on the stack, so nesting can only shrink
// the area.
void Painter::push_clip(Rect r) {
  Renderer::Impl& im = renderer_->impl();
  SDL_Rect next{static_cast<int>(std::floor(r.x)), static_cast<int>(std::floor(r.y)),
                static_cast<int>(std::ceil(r.x + r.w)) - static_cast<int>(std::floor(r.x)),
                static_cast<int>(std::ceil(r.y + r.h)) - static_cast<int>(std::floor(r.y))};
  if (!im.clips.empty()) {
    SDL_Rect out;
    // Without overlap the clip is empty, and every clip nested in it stays empty too.
    if (!SDL_IntersectRect(&im.clips.back(), &next, &out)) out = {0, 0, 0, 0};
    next = out;
  }
  // Pushed even when empty, so that each push has its pop. The stack is kept without an SDL
  // renderer as well.
  im.clips.push_back(next);
  if (im.sdl) SDL_RenderSetClipRect(im.sdl, &im.clips.back());
}

// Brings back the enclosing clip; a null rectangle turns clipping off once the stack is empty.
void Painter::pop_clip() {
  Renderer::Impl& im = renderer_->impl();
  if (!im.clips.empty()) im.clips.pop_back();
  if (im.sdl) SDL_RenderSetClipRect(im.sdl, im.clips.empty() ? nullptr : &im.clips.back());
}

}  // namespace engine
