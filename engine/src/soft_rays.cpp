#include "soft_rays.h"

#include <algorithm>
#include <cmath>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define SOFT_RAYS_AVX2 1
#elif defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine::detail {

namespace {

constexpr double kFixed = 1.0 / 65536;
constexpr double kTau = 6.283185307179586;

// Per ray of a row, the distances inside its two edges at i = 0 and their steps; and what
// every pixel of the row shares (the point sampled at i = 0 and its step, from the centre).
struct Line {
  float a0, b0, a1, b1;
};
struct Consts {
  float u0, v0, du, dv, inv_radius, alpha, px;
  std::uint32_t rb, g;
};

// The scalar, four- and eight-wide code do the same operations in the same order (no fused
// multiply-adds: none is built for them), so a texel does not depend on which ran.
#if !defined(__SSE2__)
std::uint32_t texel(const Consts& k, const Line* lines, int count, float i) {
  float d = -1e30f;
  for (int r = 0; r < count; ++r) {
    const float inside0 = lines[r].a0 + lines[r].b0 * i, inside1 = lines[r].a1 + lines[r].b1 * i;
    d = std::max(d, std::min(inside0, inside1));
  }
  const float cover = std::min(std::max(0.5f + d * k.px, 0.0f), 1.0f);
  const float x = k.u0 + k.du * i, y = k.v0 + k.dv * i;
  const float dist = std::sqrt(x * x + y * y);
  const float fade = std::max(1 - dist * k.inv_radius, 0.0f);
  float alpha = k.alpha * fade;
  alpha = alpha * cover;
  const auto a8 = static_cast<std::uint32_t>(static_cast<std::int32_t>(alpha * 255 + 0.5f));
  std::uint32_t rb = k.rb * a8, g = k.g * a8;
  rb = ((rb + ((rb >> 8) & 0xFF00FFu) + 0x800080u) >> 8) & 0xFF00FFu;
  g = (g + (g >> 8) + 0x80u) & 0xFF00u;
  return a8 << 24 | rb | g;
}

void texels(const Consts& k, const Line* lines, int count, std::uint32_t* out, int i0, int n) {
  for (int j = 0; j < n; ++j) out[j] = texel(k, lines, count, static_cast<float>(i0 + j));
}
#endif

#if defined(__SSE2__)
// Four at a time where SSE2 is all there is (the page's WebAssembly, older processors).
void texels_sse2(const Consts& k, const Line* lines, int count, std::uint32_t* out, int i0, int n) {
  const __m128 zero = _mm_setzero_ps(), one = _mm_set1_ps(1);
  for (int j = 0; j < n; j += 4) {
    const __m128 i = _mm_cvtepi32_ps(_mm_add_epi32(_mm_set1_epi32(i0 + j), _mm_setr_epi32(0, 1, 2, 3)));
    __m128 d = _mm_set1_ps(-1e30f);
    for (int r = 0; r < count; ++r) {
      const __m128 inside0 = _mm_add_ps(_mm_set1_ps(lines[r].a0), _mm_mul_ps(_mm_set1_ps(lines[r].b0), i));
      const __m128 inside1 = _mm_add_ps(_mm_set1_ps(lines[r].a1), _mm_mul_ps(_mm_set1_ps(lines[r].b1), i));
      d = _mm_max_ps(d, _mm_min_ps(inside0, inside1));
    }
    const __m128 cover =
        _mm_min_ps(_mm_max_ps(_mm_add_ps(_mm_set1_ps(0.5f), _mm_mul_ps(d, _mm_set1_ps(k.px))), zero), one);
    const __m128 x = _mm_add_ps(_mm_set1_ps(k.u0), _mm_mul_ps(_mm_set1_ps(k.du), i));
    const __m128 y = _mm_add_ps(_mm_set1_ps(k.v0), _mm_mul_ps(_mm_set1_ps(k.dv), i));
    const __m128 dist = _mm_sqrt_ps(_mm_add_ps(_mm_mul_ps(x, x), _mm_mul_ps(y, y)));
    const __m128 fade = _mm_max_ps(_mm_sub_ps(one, _mm_mul_ps(dist, _mm_set1_ps(k.inv_radius))), zero);
    __m128 alpha = _mm_mul_ps(_mm_set1_ps(k.alpha), fade);
    alpha = _mm_mul_ps(alpha, cover);
    const __m128i a8 = _mm_cvttps_epi32(_mm_add_ps(_mm_mul_ps(alpha, _mm_set1_ps(255)), _mm_set1_ps(0.5f)));
    // Channel by channel: a product of two bytes fits the low 16 bits of its lane.
    auto channel = [&](std::uint32_t c) {
      const __m128i x = _mm_mullo_epi16(_mm_set1_epi32(static_cast<int>(c)), a8);
      return _mm_srli_epi32(_mm_add_epi32(_mm_add_epi32(x, _mm_srli_epi32(x, 8)), _mm_set1_epi32(0x80)), 8);
    };
    const __m128i r = channel(k.rb >> 16), g = channel(k.g), b = channel(k.rb & 0xFF);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + j),
                     _mm_or_si128(_mm_or_si128(_mm_slli_epi32(a8, 24), _mm_slli_epi32(r, 16)),
                                  _mm_or_si128(_mm_slli_epi32(g, 8), b)));
  }
}
#endif

#if defined(SOFT_RAYS_AVX2)
__attribute__((target("avx2"))) void texels_avx2(const Consts& k, const Line* lines, int count,
                                                 std::uint32_t* out, int i0, int n) {
  const __m256 zero = _mm256_setzero_ps(), one = _mm256_set1_ps(1);
  const __m256i lanes_rb = _mm256_set1_epi32(0xFF00FF);
  for (int j = 0; j < n; j += 8) {
    const __m256 i = _mm256_cvtepi32_ps(
        _mm256_add_epi32(_mm256_set1_epi32(i0 + j), _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7)));
    __m256 d = _mm256_set1_ps(-1e30f);
    for (int r = 0; r < count; ++r) {
      const __m256 inside0 =
          _mm256_add_ps(_mm256_set1_ps(lines[r].a0), _mm256_mul_ps(_mm256_set1_ps(lines[r].b0), i));
      const __m256 inside1 =
          _mm256_add_ps(_mm256_set1_ps(lines[r].a1), _mm256_mul_ps(_mm256_set1_ps(lines[r].b1), i));
      d = _mm256_max_ps(d, _mm256_min_ps(inside0, inside1));
    }
    const __m256 cover = _mm256_min_ps(
        _mm256_max_ps(_mm256_add_ps(_mm256_set1_ps(0.5f), _mm256_mul_ps(d, _mm256_set1_ps(k.px))), zero),
        one);
    const __m256 x = _mm256_add_ps(_mm256_set1_ps(k.u0), _mm256_mul_ps(_mm256_set1_ps(k.du), i));
    const __m256 y = _mm256_add_ps(_mm256_set1_ps(k.v0), _mm256_mul_ps(_mm256_set1_ps(k.dv), i));
    const __m256 dist = _mm256_sqrt_ps(_mm256_add_ps(_mm256_mul_ps(x, x), _mm256_mul_ps(y, y)));
    const __m256 fade =
        _mm256_max_ps(_mm256_sub_ps(one, _mm256_mul_ps(dist, _mm256_set1_ps(k.inv_radius))), zero);
    __m256 alpha = _mm256_mul_ps(_mm256_set1_ps(k.alpha), fade);
    alpha = _mm256_mul_ps(alpha, cover);
    const __m256i a8 =
        _mm256_cvttps_epi32(_mm256_add_ps(_mm256_mul_ps(alpha, _mm256_set1_ps(255)), _mm256_set1_ps(0.5f)));
    __m256i rb = _mm256_mullo_epi32(_mm256_set1_epi32(static_cast<int>(k.rb)), a8);
    __m256i g = _mm256_mullo_epi32(_mm256_set1_epi32(static_cast<int>(k.g)), a8);
    rb = _mm256_add_epi32(_mm256_add_epi32(rb, _mm256_and_si256(_mm256_srli_epi32(rb, 8), lanes_rb)),
                          _mm256_set1_epi32(0x800080));
    rb = _mm256_and_si256(_mm256_srli_epi32(rb, 8), lanes_rb);
    g = _mm256_and_si256(
        _mm256_add_epi32(_mm256_add_epi32(g, _mm256_srli_epi32(g, 8)), _mm256_set1_epi32(0x80)),
        _mm256_set1_epi32(0xFF00));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + j),
                        _mm256_or_si256(_mm256_slli_epi32(a8, 24), _mm256_or_si256(rb, g)));
  }
}

const bool kHasAvx2 = (__builtin_cpu_init(), __builtin_cpu_supports("avx2"));
inline bool has_avx2() { return kHasAvx2; }
#endif

// The sines and cosines of every ray's edges and middle: the same for every draw of one picture,
// and a draw's rows are set up once for each band they cross (a hundred a frame of the title).
struct RayAngles {
  int count = -1;
  float width = 0;
  double cos_half_width = 1, sin_half_width = 0;
  std::array<std::array<double, 6>, kMaxRays> edge;  // sin0, cos0, sin1, cos1, cos_mid, sin_mid
};

const RayAngles& angles_of(int count, float width) {
  static thread_local std::array<RayAngles, 4> kept;
  static thread_local std::size_t next = 0;
  for (const RayAngles& a : kept)
    if (a.count == count && a.width == width) return a;
  RayAngles& a = kept[next++ % kept.size()];
  a.count = count, a.width = width;
  a.cos_half_width = std::cos(width / 2.0), a.sin_half_width = std::sin(width / 2.0);
  const double period = kTau / std::max(count, 1);
  for (int r = 0; r < count; ++r) {
    const double a0 = r * period, a1 = a0 + width;
    a.edge[r] = {std::sin(a0),
                 std::cos(a0),
                 std::sin(a1),
                 std::cos(a1),
                 std::cos(a0 + width / 2.0),
                 std::sin(a0 + width / 2.0)};
  }
  return a;
}

}  // namespace

SoftRaysRows::SoftRaysRows(const SoftRays& rays, std::int64_t du, std::int64_t dv, float px_per_texel,
                           bool narrow)
    : rays_(rays),
      du_(du * kFixed),
      dv_(dv * kFixed),
      px_(px_per_texel),
      margin_(1 / px_per_texel),
      reach_(margin_ + 4 * std::sqrt(du_ * du_ + dv_ * dv_)),
      narrow_(narrow) {
  rays_.count = std::clamp(rays_.count, 0, kMaxRays);
  const RayAngles& angles = angles_of(rays_.count, rays_.width);
  cos_half_width_ = angles.cos_half_width, sin_half_width_ = angles.sin_half_width;
  for (int r = 0; r < rays_.count; ++r) {
    Edges& e = edges_[r];
    const std::array<double, 6>& t = angles.edge[r];
    e.sin0 = t[0], e.cos0 = t[1], e.sin1 = t[2], e.cos1 = t[3], cos_mid_[r] = t[4], sin_mid_[r] = t[5];
    // Inside the first edge is towards larger angles, inside the second towards smaller.
    e.b0 = -du_ * e.sin0 + dv_ * e.cos0;
    e.b1 = du_ * e.sin1 - dv_ * e.cos1;
    e.inv_b0 = e.b0 != 0 ? 1 / e.b0 : 0, e.inv_b1 = e.b1 != 0 ? 1 / e.b1 : 0;
  }
}

int SoftRaysRows::row(std::uint32_t* out, std::int32_t* runs, int first, int n, std::int64_t u,
                      std::int64_t v) const {
  const double x0 = u * kFixed - rays_.cx, y0 = v * kFixed - rays_.cy;
  // The pixels within the radius, and one more each side.
  double lo = first, hi = first + n;
  const double qa = du_ * du_ + dv_ * dv_, qb = 2 * (x0 * du_ + y0 * dv_),
               qc = x0 * x0 + y0 * y0 - static_cast<double>(rays_.radius) * rays_.radius;
  if (qa > 0) {
    const double disc = qb * qb - 4 * qa * qc;
    if (disc < 0) return 0;
    const double root = std::sqrt(disc);
    lo = std::max(lo, (-qb - root) / (2 * qa) - 2);
    hi = std::min(hi, (-qb + root) / (2 * qa) + 3);
  } else if (qc >= 0) {
    return 0;
  }
  if (lo >= hi) return 0;
  lo = static_cast<int>(lo) - (lo < 0), hi = static_cast<int>(hi) + 1;  // whole pixels, none lost
  hi = std::min(hi, static_cast<double>(first + n));

  // A part of a row far from the centre meets only the rays within its angle, widened by how
  // far outside an edge a pixel may still be taken (a strip beside a dialog meets one or two;
  // every ray had worked out its crossings on every row). A ray is passed over only when no
  // pixel of [lo, hi] can be in its span, so no texel changes.
  double cos_reach = -2;  // rays whose middle is farther than this from the window's: none
  double at_x = 1, at_y = 0;
  if (narrow_ && rays_.width < kTau / 4) {
    const double ax = x0 + du_ * lo, ay = y0 + dv_ * lo, bx = x0 + du_ * hi, by = y0 + dv_ * hi;
    const double dx = bx - ax, dy = by - ay, dd = dx * dx + dy * dy;
    const double t = dd > 0 ? std::clamp(-(ax * dx + ay * dy) / dd, 0.0, 1.0) : 0.0;
    const double nx = ax + t * dx, ny = ay + t * dy, near = std::sqrt(nx * nx + ny * ny);
    // The angle the window spans, how far outside an edge a pixel may be taken at its nearest,
    // and half a ray, added by their sines and cosines (each less than a right angle).
    const double sin_widen = reach_ / std::max(near, 1e-300);
    if (sin_widen < 0.25 && sin_widen < sin_half_width_) {
      const double la = std::sqrt(ax * ax + ay * ay), lb = std::sqrt(bx * bx + by * by);
      const double span = std::clamp((ax * bx + ay * by) / (la * lb), -1.0, 1.0);  // cos of the whole
      const double ch = std::sqrt((1 + span) / 2), sh = std::sqrt((1 - span) / 2);
      const double cw = std::sqrt(1 - sin_widen * sin_widen);
      const double c1 = ch * cw - sh * sin_widen, s1 = sh * cw + ch * sin_widen;
      const double c2 = c1 * cos_half_width_ - s1 * sin_half_width_;
      at_x = ax / la + bx / lb, at_y = ay / la + by / lb;
      const double lm = std::sqrt(at_x * at_x + at_y * at_y);
      if (lm > 1e-6 && c2 > -0.999) cos_reach = (c2 - 1e-6) * lm;
    }
  }

  // Each ray's pixels (those one pixel or less outside its edges, where the cover is not
  // yet nothing), as a range of i.
  struct Span {
    int begin, end, ray;
  };
  std::array<Span, kMaxRays> spans;
  std::array<Line, kMaxRays> lines;
  int count = 0;
  for (int r = 0; r < rays_.count; ++r) {
    if (cos_mid_[r] * at_x + sin_mid_[r] * at_y < cos_reach) continue;
    const Edges& e = edges_[r];
    const double a0 = -x0 * e.sin0 + y0 * e.cos0, a1 = x0 * e.sin1 - y0 * e.cos1;
    double l = lo, h = hi;
    bool none = false;
    // Where a + b i >= -margin, a pixel wider each side than it need be (std::floor and
    // std::ceil are calls without SSE4.1, and this runs for every ray on every row).
    auto keep = [&](double a, double b, double inv_b) {
      if (b > 0)
        l = std::max(l, (-margin_ - a) * inv_b - 1);
      else if (b < 0)
        h = std::min(h, (-margin_ - a) * inv_b + 2);
      else if (a < -margin_)
        none = true;
    };
    keep(a0, e.b0, e.inv_b0);
    keep(a1, e.b1, e.inv_b1);
    if (none || l >= h) continue;
    // l and h lie within [lo, hi], which hold ints: truncation keeps them a pixel wide.
    const int begin = static_cast<int>(l) - (l < 0), end = static_cast<int>(h) + 1;
    lines[r] = {static_cast<float>(a0), static_cast<float>(e.b0), static_cast<float>(a1),
                static_cast<float>(e.b1)};
    spans[count++] = {std::max(begin, static_cast<int>(lo)), std::min(end, static_cast<int>(hi)), r};
  }
  std::sort(spans.begin(), spans.begin() + count,
            [](const Span& a, const Span& b) { return a.begin < b.begin; });

  const Consts k{static_cast<float>(x0),  static_cast<float>(y0), static_cast<float>(du_),
                 static_cast<float>(dv_), 1 / rays_.radius,       rays_.alpha,
                 static_cast<float>(px_), rays_.rgb & 0xFF00FFu,  (rays_.rgb >> 8) & 0xFFu};
  // Rays whose spans overlap (near the centre) make one run: each pixel takes the nearest ray.
  std::array<Line, kMaxRays> group;
  int made = 0;
  for (int s = 0; s < count;) {
    int begin = spans[s].begin, end = spans[s].end, in = 0;
    for (; s < count && spans[s].begin < end; ++s) {
      end = std::max(end, spans[s].end);
      group[in++] = lines[spans[s].ray];
    }
    begin -= first, end -= first;
#if defined(SOFT_RAYS_AVX2)
    if (has_avx2())
      texels_avx2(k, group.data(), in, out + begin, first + begin, end - begin);
    else
#endif
#if defined(__SSE2__)
      texels_sse2(k, group.data(), in, out + begin, first + begin, end - begin);
#else
    texels(k, group.data(), in, out + begin, first + begin, end - begin);
#endif
    runs[2 * made] = begin, runs[2 * made + 1] = end;
    ++made;
  }
  return made;
}

}  // namespace engine::detail
