#include "soft_raster.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <condition_variable>
#include <cstring>
#include <functional>
#include <mutex>
#include <thread>

#include "soft_cache.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

namespace engine::detail {

namespace {

inline std::uint32_t scale_pm(std::uint32_t c, std::uint32_t k) {  // every channel * k / 255
  std::uint32_t rb = (c & 0xFF00FF) * k;
  rb = ((rb + ((rb >> 8) & 0xFF00FF) + 0x800080) >> 8) & 0xFF00FF;
  std::uint32_t ag = ((c >> 8) & 0xFF00FF) * k;
  ag = (ag + ((ag >> 8) & 0xFF00FF) + 0x800080) & 0xFF00FF00;
  return rb | ag;
}

// The x range [lo, hi) where lo_bound <= v0 + dv * x < hi_bound, intersected into [x0, x1).
// `inv_dv` is 1 / dv, worked out once per draw: a division per row and bound cost more than
// all the rest of the row's set-up.
inline void narrow(double v0, double dv, double inv_dv, double lo_bound, double hi_bound, int& x0, int& x1) {
  if (std::fabs(dv) < 1e-12) {
    if (v0 < lo_bound || v0 >= hi_bound) x1 = x0;
    return;
  }
  double a = (lo_bound - v0) * inv_dv, b = (hi_bound - v0) * inv_dv;
  if (a > b) std::swap(a, b);
  // Pixel centres x + 0.5 already folded into v0; include x where the value is inside.
  // A hair of overlap at the far edge: pieces that share an edge (nine-slice) must not
  // leave a column between them to rounding.
  x0 = std::max(x0, static_cast<int>(std::ceil(a - 1e-4)));
  x1 = std::min(x1, static_cast<int>(std::ceil(b + 1e-4)));
}

}  // namespace

void soft_row_extents(const std::uint32_t* px, int w, int h, std::vector<std::int32_t>& begin,
                      std::vector<std::int32_t>& end) {
  begin.assign(h, 0);
  end.assign(h, 0);
  for (int y = 0; y < h; ++y) {
    const std::uint32_t* row = px + static_cast<std::size_t>(y) * w;
    int b = 0, e = w;
    while (b < w && row[b] < 0x01000000u) ++b;
    while (e > b && row[e - 1] < 0x01000000u) --e;
    begin[y] = b;
    end[y] = e;
  }
}

void SoftRuns::build(const std::uint32_t* px, int w, int h) {
  // A run costs a call chain and a ragged start and end (about 100 cycles); the blend skips
  // eight clear texels with one compare, so only a gap of dozens of them pays for a new run.
  // (A dot pattern's rows: 16 made two dozen runs of five texels each, 2-3x slower.)
  constexpr int kGap = 64;
  pairs.clear();
  first.assign(1, 0);
  first.reserve(static_cast<std::size_t>(h) + 1);
  for (int y = 0; y < h; ++y) {
    const std::uint32_t* row = px + static_cast<std::size_t>(y) * w;
    int begin = -1, last = -kGap - 1;
    for (int x = 0; x < w; ++x) {
      if (row[x] == 0) continue;
      if (x - last > kGap) {
        if (begin >= 0) pairs.insert(pairs.end(), {begin, last + 1});
        begin = x;
      }
      last = x;
    }
    if (begin >= 0) pairs.insert(pairs.end(), {begin, last + 1});
    first.push_back(static_cast<std::int32_t>(pairs.size()));
  }
}

namespace {

// What the drawing paths read besides the texels (the texels and `opaque` set).
void describe(SoftImage& img) {
  const int w = img.w, h = img.h;
  img.solid = !img.px.empty() &&
              std::all_of(img.px.begin(), img.px.end(), [&](std::uint32_t p) { return p == img.px[0]; });
  std::vector<std::int32_t> row_begin, row_end;
  soft_row_extents(img.px.data(), w, h, row_begin, row_end);
  img.runs.build(img.px.data(), w, h);
  img.rows.assign(h + 1, {0, 0, 0, 0});
  img.rows_uniform = true;
  for (int y = 0; y < h; ++y) {
    const std::uint32_t* row = img.px.data() + static_cast<std::size_t>(y) * w;
    const bool uniform = std::all_of(row, row + w, [&](std::uint32_t p) { return p == row[0]; });
    img.rows_uniform = img.rows_uniform && uniform;
    img.rows[y] = {row_begin[y], row_end[y], uniform && row_begin[y] < row_end[y] ? row[0] : 0u,
                   img.runs.first[y]};
  }
  img.rows[h].runs = img.runs.first[h];
  img.opaque_begin.assign(h, 0);
  img.opaque_end.assign(h, 0);
  for (int y = 0; y < h; ++y) {
    const std::uint32_t* row = img.px.data() + static_cast<std::size_t>(y) * w;
    const int b = row_begin[y], e = row_end[y];
    for (int x = b, run = 0; x <= e; ++x) {
      if (x < e && row[x] >= 0xFF000000u) {
        ++run;
      } else if (run > img.opaque_end[y] - img.opaque_begin[y]) {
        img.opaque_begin[y] = x - run, img.opaque_end[y] = x, run = 0;
      } else {
        run = 0;
      }
    }
  }
}

}  // namespace

SoftImage soft_from_straight(const std::uint32_t* argb, int w, int h, int pitch) {
  SoftImage img;
  img.w = w;
  img.h = h;
  img.px.resize(static_cast<std::size_t>(w) * h);
  img.opaque = true;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      std::uint32_t c = argb[y * pitch + x];
      std::uint32_t a = c >> 24;
      img.opaque = img.opaque && a == 255;
      img.px[y * w + x] = a == 255 ? c : (a << 24) | (scale_pm(c, a) & 0x00FFFFFF);
    }
  describe(img);
  return img;
}

const SoftImage* soft_half(const SoftImage& full) {
  if (full.px.empty() || full.w < 8 || full.h < 8) return nullptr;
  if (full.half) return full.half.get();
  auto half = std::make_shared<SoftImage>();
  const int w = (full.w + 1) / 2, h = (full.h + 1) / 2;
  half->w = w, half->h = h;
  half->px.resize(static_cast<std::size_t>(w) * h);
  // The mean of each 2 x 2 block (an odd last column or row counts twice), premultiplied.
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const int x0 = 2 * x, y0 = 2 * y, x1 = std::min(x0 + 1, full.w - 1), y1 = std::min(y0 + 1, full.h - 1);
      const std::uint32_t q[4] = {full.px[static_cast<std::size_t>(y0) * full.w + x0],
                                  full.px[static_cast<std::size_t>(y0) * full.w + x1],
                                  full.px[static_cast<std::size_t>(y1) * full.w + x0],
                                  full.px[static_cast<std::size_t>(y1) * full.w + x1]};
      std::uint32_t out = 0;
      for (int c = 0; c < 32; c += 8) {
        std::uint32_t sum = 2;
        for (std::uint32_t t : q) sum += (t >> c) & 0xFF;
        out |= (sum / 4) << c;
      }
      half->px[static_cast<std::size_t>(y) * w + x] = out;
    }
  half->opaque =
      std::all_of(half->px.begin(), half->px.end(), [](std::uint32_t p) { return p >= 0xFF000000u; });
  describe(*half);
  full.half = half;
  return half.get();
}

SoftImage soft_rays_image(int w, int h, const SoftRays& rays) {
  SoftImage img;
  img.w = w;
  img.h = h;
  img.rays = rays;
  return img;
}

namespace {

// The tint as per-channel factors on premultiplied pixels (B, G, R, A byte order).
struct Tint {
  bool plain;
  std::uint16_t f[4];
};

inline std::uint32_t div255(std::uint32_t t) {  // round(t / 255) for t <= 255 * 255
  t += 128;
  return (t + (t >> 8)) >> 8;
}

inline std::uint32_t blend_one(std::uint32_t s, std::uint32_t d, const Tint& t) {
  if (!t.plain) {
    std::uint32_t out = 0;
    for (int c = 0; c < 4; ++c) out |= div255(((s >> (8 * c)) & 0xFF) * t.f[c]) << (8 * c);
    s = out;
  }
  std::uint32_t inv = 255 - (s >> 24);
  std::uint32_t out = 0;
  for (int c = 0; c < 4; ++c) out |= div255(((d >> (8 * c)) & 0xFF) * inv) << (8 * c);
  return s + out;
}

#if defined(__SSE2__)
inline __m128i div255_epi16(__m128i t) {
  t = _mm_add_epi16(t, _mm_set1_epi16(128));
  return _mm_srli_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), 8);
}
#endif

// n premultiplied pixels over dst, four at a time where the CPU allows.
void blend_run_sse2(std::uint32_t* dst, const std::uint32_t* src, int n, const Tint& t, int i = 0) {
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128();
  const __m128i full = _mm_set1_epi16(255);
  const __m128i factor = _mm_set_epi16(t.f[3], t.f[2], t.f[1], t.f[0], t.f[3], t.f[2], t.f[1], t.f[0]);
  for (; i + 4 <= n; i += 4) {
    __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
    __m128i alpha = _mm_srli_epi32(s, 24);
    if (_mm_movemask_epi8(_mm_cmpeq_epi32(alpha, zero)) == 0xFFFF) continue;  // all clear
    __m128i s_lo = _mm_unpacklo_epi8(s, zero), s_hi = _mm_unpackhi_epi8(s, zero);
    if (!t.plain) {
      s_lo = div255_epi16(_mm_mullo_epi16(s_lo, factor));
      s_hi = div255_epi16(_mm_mullo_epi16(s_hi, factor));
      s = _mm_packus_epi16(s_lo, s_hi);
    } else if (_mm_movemask_epi8(_mm_cmpeq_epi32(alpha, _mm_set1_epi32(255))) == 0xFFFF) {
      _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), s);  // all opaque
      continue;
    }
    __m128i a_lo = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s_lo, 0xFF), 0xFF);
    __m128i a_hi = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s_hi, 0xFF), 0xFF);
    __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i));
    __m128i d_lo = div255_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(d, zero), _mm_sub_epi16(full, a_lo)));
    __m128i d_hi = div255_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(d, zero), _mm_sub_epi16(full, a_hi)));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), _mm_add_epi8(s, _mm_packus_epi16(d_lo, d_hi)));
  }
#endif
  for (; i < n; ++i)
    if (src[i] >= 0x01000000u) dst[i] = blend_one(src[i], dst[i], t);
}

// The most translucent fills put over the same pixels in one pass.
constexpr int kMaxFillStack = 4;

#if defined(__x86_64__) || defined(__i386__)
#define SOFT_RASTER_AVX2 1
__attribute__((target("avx2"))) inline __m256i div255_epi16x8(__m256i v) {
  v = _mm256_add_epi16(v, _mm256_set1_epi16(128));
  return _mm256_srli_epi16(_mm256_add_epi16(v, _mm256_srli_epi16(v, 8)), 8);
}

// The first n of eight lanes (n < 8): a masked load reads no memory past them.
__attribute__((target("avx2"))) inline __m256i tail_mask(int n) {
  return _mm256_cmpgt_epi32(_mm256_set1_epi32(n), _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7));
}

// The same arithmetic as the four-wide loop, eight pixels at a time: the bytes are the same.
__attribute__((target("avx2"))) inline void blend8_avx2(std::uint32_t* dst, const std::uint32_t* src,
                                                        const Tint& t, __m256i factor) {
  const __m256i zero = _mm256_setzero_si256();
  const __m256i full = _mm256_set1_epi16(255);
  __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src));
  __m256i alpha = _mm256_srli_epi32(s, 24);
  if (_mm256_movemask_epi8(_mm256_cmpeq_epi32(alpha, zero)) == -1) return;  // all clear
  __m256i s_lo = _mm256_unpacklo_epi8(s, zero), s_hi = _mm256_unpackhi_epi8(s, zero);
  if (!t.plain) {
    s_lo = div255_epi16x8(_mm256_mullo_epi16(s_lo, factor));
    s_hi = div255_epi16x8(_mm256_mullo_epi16(s_hi, factor));
    s = _mm256_packus_epi16(s_lo, s_hi);
  } else if (_mm256_movemask_epi8(_mm256_cmpeq_epi32(alpha, _mm256_set1_epi32(255))) == -1) {
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst), s);  // all opaque
    return;
  }
  __m256i a_lo = _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(s_lo, 0xFF), 0xFF);
  __m256i a_hi = _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(s_hi, 0xFF), 0xFF);
  __m256i d = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(dst));
  __m256i d_lo =
      div255_epi16x8(_mm256_mullo_epi16(_mm256_unpacklo_epi8(d, zero), _mm256_sub_epi16(full, a_lo)));
  __m256i d_hi =
      div255_epi16x8(_mm256_mullo_epi16(_mm256_unpackhi_epi8(d, zero), _mm256_sub_epi16(full, a_hi)));
  _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst), _mm256_add_epi8(s, _mm256_packus_epi16(d_lo, d_hi)));
}

// Short runs are most of a small picture's rows: the last few pixels go through the same
// eight-wide step, read masked (the lanes past the run read as clear texels, which leave a
// pixel as it was) and written back one by one, not blended one at a time.
__attribute__((target("avx2"))) void blend_run_avx2(std::uint32_t* dst, const std::uint32_t* src, int n,
                                                    const Tint& t) {
  const __m256i factor = _mm256_setr_epi16(t.f[0], t.f[1], t.f[2], t.f[3], t.f[0], t.f[1], t.f[2], t.f[3],
                                           t.f[0], t.f[1], t.f[2], t.f[3], t.f[0], t.f[1], t.f[2], t.f[3]);
  int i = 0;
  for (; i + 8 <= n; i += 8) blend8_avx2(dst + i, src + i, t, factor);
  if (i == n) return;
  const __m256i keep = tail_mask(n - i);
  alignas(32) std::uint32_t s8[8], d8[8];
  _mm256_store_si256(reinterpret_cast<__m256i*>(s8),
                     _mm256_maskload_epi32(reinterpret_cast<const int*>(src + i), keep));
  _mm256_store_si256(reinterpret_cast<__m256i*>(d8),
                     _mm256_maskload_epi32(reinterpret_cast<const int*>(dst + i), keep));
  blend8_avx2(d8, s8, t, factor);
  for (int j = 0; i + j < n; ++j) dst[i + j] = d8[j];
}

// Texels of a turned picture, eight at a time: u and v in 16.16, every one inside the picture.
__attribute__((target("avx2"))) void gather_avx2(std::uint32_t* buf, int n, const std::uint32_t* px, int w,
                                                 std::int32_t u, std::int32_t v, std::int32_t du,
                                                 std::int32_t dv) {
  const __m256i step = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
  __m256i uu = _mm256_add_epi32(_mm256_set1_epi32(u), _mm256_mullo_epi32(step, _mm256_set1_epi32(du)));
  __m256i vv = _mm256_add_epi32(_mm256_set1_epi32(v), _mm256_mullo_epi32(step, _mm256_set1_epi32(dv)));
  const __m256i du8 = _mm256_set1_epi32(du * 8), dv8 = _mm256_set1_epi32(dv * 8),
                width = _mm256_set1_epi32(w);
  int i = 0;
  for (; i + 8 <= n; i += 8) {
    __m256i index =
        _mm256_add_epi32(_mm256_mullo_epi32(_mm256_srai_epi32(vv, 16), width), _mm256_srai_epi32(uu, 16));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(buf + i),
                        _mm256_i32gather_epi32(reinterpret_cast<const int*>(px), index, 4));
    uu = _mm256_add_epi32(uu, du8);
    vv = _mm256_add_epi32(vv, dv8);
  }
  if (i == n) return;
  // The last few through one masked gather (`buf` has room for eight): lanes past the end
  // read nothing.
  const __m256i index =
      _mm256_add_epi32(_mm256_mullo_epi32(_mm256_srai_epi32(vv, 16), width), _mm256_srai_epi32(uu, 16));
  _mm256_storeu_si256(reinterpret_cast<__m256i*>(buf + i),
                      _mm256_mask_i32gather_epi32(_mm256_setzero_si256(), reinterpret_cast<const int*>(px),
                                                  index, tail_mask(n - i), 4));
}

// Texels of one source row at columns worked out beforehand. Eight neighbouring columns of a
// draw shrunk at most by half lie within 16 texels: two loads and two permutes fetch them,
// where a gather costs eight loads (microcoded on some processors).
__attribute__((target("avx2"))) void fetch_columns_avx2(std::uint32_t* buf, int n, const std::uint32_t* row,
                                                        int w, const std::int32_t* columns) {
  const __m256i seven = _mm256_set1_epi32(7);
  for (int i = 0; i < n; i += 8) {
    const std::int32_t* c = columns + i;
    const int base = std::min({c[0], c[7], w - 16});
    const __m256i at =
        _mm256_sub_epi32(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(c)), _mm256_set1_epi32(base));
    const __m256i lo = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(row + base));
    const __m256i hi = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(row + base + 8));
    const __m256i texels =
        _mm256_blendv_epi8(_mm256_permutevar8x32_epi32(lo, at), _mm256_permutevar8x32_epi32(hi, at),
                           _mm256_cmpgt_epi32(at, seven));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(buf + i), texels);
  }
}

__attribute__((target("avx2"))) void gather_columns_avx2(std::uint32_t* buf, int n, const std::uint32_t* row,
                                                         const std::int32_t* columns) {
  for (int i = 0; i < n; i += 8)
    _mm256_storeu_si256(
        reinterpret_cast<__m256i*>(buf + i),
        _mm256_i32gather_epi32(reinterpret_cast<const int*>(row),
                               _mm256_loadu_si256(reinterpret_cast<const __m256i*>(columns + i)), 4));
}

// Asked for every run a frame draws: read once at start, not through a guarded static.
const bool kHasAvx2 = (__builtin_cpu_init(), __builtin_cpu_supports("avx2"));
inline bool has_avx2() { return kHasAvx2; }
#endif

// One premultiplied colour over n pixels: what blend_run gives for a run of equal texels.
void fill_run_sse2(std::uint32_t* dst, int n, std::uint32_t s, int i = 0) {
  std::uint32_t inv = 255 - (s >> 24);
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128(), k = _mm_set1_epi16(static_cast<short>(inv)),
                add = _mm_set1_epi32(static_cast<int>(s));
  for (; i + 4 <= n; i += 4) {
    __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i));
    __m128i lo = div255_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(d, zero), k));
    __m128i hi = div255_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(d, zero), k));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), _mm_add_epi8(add, _mm_packus_epi16(lo, hi)));
  }
#endif
  for (; i < n; ++i) {
    std::uint32_t out = 0;
    for (int c = 0; c < 4; ++c) out |= div255(((dst[i] >> (8 * c)) & 0xFF) * inv) << (8 * c);
    dst[i] = s + out;
  }
}

#if defined(SOFT_RASTER_AVX2)
// Translucent colours put over eight pixels one after another.
__attribute__((target("avx2"))) inline __m256i fill_steps_avx2(__m256i d, const __m256i* k,
                                                               const __m256i* add, int count) {
  const __m256i zero = _mm256_setzero_si256();
  for (int j = 0; j < count; ++j) {
    __m256i lo = div255_epi16x8(_mm256_mullo_epi16(_mm256_unpacklo_epi8(d, zero), k[j]));
    __m256i hi = div255_epi16x8(_mm256_mullo_epi16(_mm256_unpackhi_epi8(d, zero), k[j]));
    d = _mm256_add_epi8(add[j], _mm256_packus_epi16(lo, hi));
  }
  return d;
}

// Translucent colours s[0], s[1], ... over n pixels in that order, each pixel read and written
// once (a dialog's dimmed screen over another's): the bytes of filling them one at a time.
__attribute__((target("avx2"), always_inline)) inline void fill_colours_avx2(std::uint32_t* dst, int n,
                                                                             const std::uint32_t* s,
                                                                             int count) {
  __m256i k[kMaxFillStack], add[kMaxFillStack];
  for (int j = 0; j < count; ++j) {
    k[j] = _mm256_set1_epi16(static_cast<short>(255 - (s[j] >> 24)));
    add[j] = _mm256_set1_epi32(static_cast<int>(s[j]));
  }
  int i = 0;
  for (; i + 8 <= n; i += 8) {
    const __m256i d = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(dst + i));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + i), fill_steps_avx2(d, k, add, count));
  }
  if (i == n) return;
  // The last few through the same steps in a copy (see blend_run_avx2).
  alignas(32) std::uint32_t d8[8];
  const __m256i d = _mm256_maskload_epi32(reinterpret_cast<const int*>(dst + i), tail_mask(n - i));
  _mm256_store_si256(reinterpret_cast<__m256i*>(d8), fill_steps_avx2(d, k, add, count));
  for (int j = 0; i + j < n; ++j) dst[i + j] = d8[j];
}

__attribute__((target("avx2"))) void fill_run_avx2(std::uint32_t* dst, int n, std::uint32_t s) {
  fill_colours_avx2(dst, n, &s, 1);
}

__attribute__((target("avx2"))) void fill_stack_avx2(std::uint32_t* dst, int n, const std::uint32_t* s,
                                                     int count) {
  fill_colours_avx2(dst, n, s, count);
}
#endif

#if defined(SOFT_RASTER_AVX2)
// An opaque colour over a row: the backdrop's every row, most of a frame's pixels.
__attribute__((target("avx2"))) void fill_opaque_avx2(std::uint32_t* dst, int n, std::uint32_t s) {
  const __m256i v = _mm256_set1_epi32(static_cast<int>(s));
  int i = 0;
  for (; i + 32 <= n; i += 32)
    for (int k = 0; k < 32; k += 8) _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + i + k), v);
  for (; i + 8 <= n; i += 8) _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + i), v);
  for (; i < n; ++i) dst[i] = s;
}
#endif

inline std::uint32_t tinted(std::uint32_t s, const Tint& t) {
  if (t.plain) return s;
  std::uint32_t out = 0;
  for (int c = 0; c < 4; ++c) out |= div255(((s >> (8 * c)) & 0xFF) * t.f[c]) << (8 * c);
  return out;
}

// A colour already tinted over n pixels.
void fill_tinted(std::uint32_t* dst, int n, std::uint32_t s) {
  if (s < 0x01000000u) return;  // clear (premultiplied: nothing shows)
#if defined(SOFT_RASTER_AVX2)
  if (has_avx2()) return s >= 0xFF000000u ? fill_opaque_avx2(dst, n, s) : fill_run_avx2(dst, n, s);
#endif
  if (s >= 0xFF000000u) return std::fill(dst, dst + n, s);
  fill_run_sse2(dst, n, s);
}

// Translucent colours s[0], s[1], ... over n pixels in that order.
void fill_stack(std::uint32_t* dst, int n, const std::uint32_t* s, int count) {
#if defined(SOFT_RASTER_AVX2)
  if (has_avx2()) return fill_stack_avx2(dst, n, s, count);
#endif
  for (int j = 0; j < count; ++j) fill_tinted(dst, n, s[j]);
}

void fill_run(std::uint32_t* dst, int n, std::uint32_t s, const Tint& t) {
  fill_tinted(dst, n, tinted(s, t));
}

void blend_run(std::uint32_t* dst, const std::uint32_t* src, int n, const Tint& t) {
#if defined(SOFT_RASTER_AVX2)
  if (has_avx2()) return blend_run_avx2(dst, src, n, t);
#endif
  blend_run_sse2(dst, src, n, t);
}

// The texel column of each output column of a scaled draw that is not turned: the same on
// every row, so worked out once per draw. Padded past the end with the last column, so that
// whole groups of eight can be read; every column lies inside the picture.
struct Columns {
  const std::int32_t* at = nullptr;  // the span's first pixel's
  bool near = false;                 // eight neighbours lie within 16 texels (fetch_columns_avx2)
};

constexpr int kChunk = 256;  // texels fetched at a time

// The part of a span of n pixels stepping du from texel point u that lands on the texels
// [lo, hi) (16.16): its first pixel and how many; false when none does.
__attribute__((always_inline)) inline bool trim_span(std::int64_t lo, std::int64_t hi, std::int64_t u,
                                                     std::int64_t du, int n, std::int64_t& skip, int& count) {
  skip = 0, count = n;
  if (lo >= hi) return false;
  if (du > 0) {
    if (u >= hi) return false;
    // (a quotient of numbers that are not negative; a step of one texel a pixel, the most
    // common, shifts instead of dividing)
    auto over = [du](std::int64_t x) { return du == 65536 ? x >> 16 : x / du; };
    skip = u < lo ? over(lo - u + du - 1) : 0;
    const std::int64_t keep = u + du * (n - 1) >= hi ? over(hi - 1 - u) + 1 : n;
    if (keep <= skip) return false;
    count = static_cast<int>(keep - skip);
  } else if (du < 0) {
    if (u < lo) return false;
    skip = u >= hi ? (u - (hi - 1) + (-du) - 1) / (-du) : 0;
    const std::int64_t keep = u + du * (n - 1) < lo ? (u - lo) / (-du) + 1 : n;
    if (keep <= skip) return false;
    count = static_cast<int>(keep - skip);
  }
  return du != 0 || (u >= lo && u < hi);
}

// The texels [lo, hi) of a row that a span may land on (16.16): the row's visible ones.
inline std::int64_t row_lo(const SoftImage::Row& row, int iu_min) {
  return static_cast<std::int64_t>(std::max(row.begin, iu_min)) << 16;
}
inline std::int64_t row_hi(const SoftImage::Row& row, int iu_max) {
  return static_cast<std::int64_t>(std::min(row.end, iu_max + 1)) << 16;
}

// One row of a draw not turned: texels from source row iv, u in 16.16 fixed point stepping
// along x. Texels that are not 1:1 are fetched into `buf` (kChunk + 8 long), then blended.
__attribute__((always_inline)) inline void row_span(std::uint32_t* dst, int n, const SoftImage& img,
                                                    std::int64_t u, int iv, std::int64_t du, int iu_min,
                                                    int iu_max, const Tint& t, Columns columns,
                                                    std::uint32_t* buf) {
  // One source row for the whole span.
  const std::uint32_t* src = img.px.data() + static_cast<std::size_t>(iv) * img.w;
  // Only the part of the span that lands on the row's visible texels.
  const SoftImage::Row& row = img.rows[iv];
  const std::int64_t lo = row_lo(row, iu_min), hi = row_hi(row, iu_max);
  std::int64_t skip;
  if (!trim_span(lo, hi, u, du, n, skip, n)) return;
  dst += skip;
  u += du * skip;
  columns.at += columns.at ? skip : 0;
  // (a row that shows and is of one colour has it here: its texels are not read)
  if (row.colour != 0) return fill_run(dst, n, row.colour, t);
  if (du == 65536) {
    int iu0 = static_cast<int>(u >> 16);
    if (t.plain && img.opaque) {
      std::copy(src + iu0, src + iu0 + n, dst);
    } else if (img.runs.empty()) {
      blend_run(dst, src + iu0, n, t);
    } else {
      const std::int32_t* pairs = img.runs.pairs.data();
      for (int i = row.runs, last = (&row)[1].runs; i < last; i += 2) {
        const int b = std::max(pairs[i], iu0), e = std::min(pairs[i + 1], iu0 + n);
        if (b < e) blend_run(dst + (b - iu0), src + b, e - b, t);
      }
    }
    return;
  }
  if (columns.at) {
    for (int done = 0; done < n; done += kChunk) {
      const int m = std::min(kChunk, n - done);
      const std::int32_t* c = columns.at + done;
#if defined(SOFT_RASTER_AVX2)
      if (has_avx2() && columns.near)
        fetch_columns_avx2(buf, m, src, img.w, c);
      else if (has_avx2())
        gather_columns_avx2(buf, m, src, c);
      else
#endif
        for (int i = 0; i < m; ++i) buf[i] = src[c[i]];
      blend_run(dst + done, buf, m, t);
    }
    return;
  }
  for (int done = 0; done < n; done += kChunk) {
    int m = std::min(kChunk, n - done);
    // The trimming above keeps every u inside [lo, hi): no clamping per texel.
#if defined(SOFT_RASTER_AVX2)
    if (has_avx2() && u < (std::int64_t{1} << 30) && std::abs(du) * 8 < (std::int64_t{1} << 30)) {
      gather_avx2(buf, m, src, 0, static_cast<std::int32_t>(u), 0, static_cast<std::int32_t>(du), 0);
      u += du * m;
      blend_run(dst + done, buf, m, t);
      continue;
    }
#endif
    for (int i = 0; i < m; ++i, u += du) buf[i] = src[u >> 16];
    blend_run(dst + done, buf, m, t);
  }
}

// One row of pixels: texel coordinates in 16.16 fixed point, stepping along x. Texels are
// gathered into a small buffer, then blended as a run.
void span(std::uint32_t* dst, int n, const SoftImage& img, std::int64_t u, std::int64_t v, std::int64_t du,
          std::int64_t dv, int iu_min, int iu_max, int iv_min, int iv_max, const Tint& t) {
  alignas(32) std::uint32_t buf[kChunk + 8];
  if (dv == 0)
    return row_span(dst, n, img, u, std::clamp(static_cast<int>(v >> 16), iv_min, iv_max), du, iu_min, iu_max,
                    t, {}, buf);
  if (img.solid) return fill_run(dst, n, img.px[0], t);
  // u and v move linearly: when both ends of the span fall inside the picture, every texel
  // between does too, and the per-texel clamps can go.
  auto inside = [&](std::int64_t uu, std::int64_t vv) {
    return (uu >> 16) >= iu_min && (uu >> 16) <= iu_max && (vv >> 16) >= iv_min && (vv >> 16) <= iv_max;
  };
  std::int64_t u_end = u + du * (n - 1), v_end = v + dv * (n - 1);
  if (inside(u, v) && inside(u_end, v_end)) {
    const std::uint32_t* px = img.px.data();
    for (int done = 0; done < n; done += kChunk) {
      int m = std::min(kChunk, n - done);
#if defined(SOFT_RASTER_AVX2)
      constexpr std::int64_t kLimit = std::int64_t{1} << 30;  // 32-bit lanes, with room for the steps
      if (has_avx2() && std::max({std::abs(u), std::abs(v), std::abs(u_end), std::abs(v_end)}) < kLimit &&
          std::max(std::abs(du), std::abs(dv)) * 8 < kLimit) {
        gather_avx2(buf, m, px, img.w, static_cast<std::int32_t>(u), static_cast<std::int32_t>(v),
                    static_cast<std::int32_t>(du), static_cast<std::int32_t>(dv));
        u += du * m;
        v += dv * m;
        blend_run(dst + done, buf, m, t);
        continue;
      }
#endif
      for (int i = 0; i < m; ++i, u += du, v += dv)
        buf[i] = px[static_cast<std::size_t>(v >> 16) * img.w + static_cast<std::size_t>(u >> 16)];
      blend_run(dst + done, buf, m, t);
    }
    return;
  }
  for (int done = 0; done < n; done += kChunk) {
    int m = std::min(kChunk, n - done);
    for (int i = 0; i < m; ++i, u += du, v += dv) {
      int iu = std::clamp(static_cast<int>(u >> 16), iu_min, iu_max);
      int iv = std::clamp(static_cast<int>(v >> 16), iv_min, iv_max);
      buf[i] = img.px[static_cast<std::size_t>(iv) * img.w + iu];
    }
    blend_run(dst + done, buf, m, t);
  }
}

}  // namespace

namespace {

PixelBox box_within(const Affine2& m, Rect rect, PixelBox clip) {
  Vec2 corners[4] = {m.apply(rect.min()), m.apply({rect.x + rect.w, rect.y}), m.apply(rect.max()),
                     m.apply({rect.x, rect.y + rect.h})};
  float fx0 = corners[0].x, fx1 = fx0, fy0 = corners[0].y, fy1 = fy0;
  for (auto& c : corners)
    fx0 = std::min(fx0, c.x), fx1 = std::max(fx1, c.x), fy0 = std::min(fy0, c.y), fy1 = std::max(fy1, c.y);
  return {std::max(clip.x0, static_cast<int>(std::floor(fx0))),
          std::max(clip.y0, static_cast<int>(std::floor(fy0))),
          std::min(clip.x1, static_cast<int>(std::ceil(fx1))),
          std::min(clip.y1, static_cast<int>(std::ceil(fy1)))};
}

}  // namespace

PixelBox soft_box(const SoftCommand& c) {
  return box_within(c.map, c.rect, {c.clip_x0, c.clip_y0, c.clip_x1, c.clip_y1});
}

namespace {

// Texels [u0, u1) x [v0, v1) of a picture.
struct Texels {
  int u0, v0, u1, v1;
  double area() const { return u0 < u1 && v0 < v1 ? static_cast<double>(u1 - u0) * (v1 - v0) : 0; }
};

// What lies inside a picture's soft or rounded outline is opaque: a rectangle of the window's
// texels that are, the largest of three tried (a panel's left or right edge piece is opaque
// in some columns on every row, a top or bottom piece on some rows all across, a framed
// picture around its middle row).
Texels opaque_texels(const SoftImage& img, Texels window) {
  const int iu0 = window.u0, iu1 = window.u1, iv0 = window.v0, iv1 = window.v1;
  auto run_of = [&](int v) {
    return std::pair{std::max(iu0, img.opaque_begin[v]), std::min(iu1, img.opaque_end[v])};
  };
  Texels columns{iu0, iv0, iu1, iv1}, across{iu0, iv0, iu0, iv0};
  for (int v = iv0, first = iv0; v < iv1; ++v) {
    const auto [b, e] = run_of(v);
    columns.u0 = std::max(columns.u0, b), columns.u1 = std::min(columns.u1, e);
    if (b > iu0 || e < iu1) first = v + 1;
    if (v + 1 - first > across.v1 - across.v0) across = {iu0, first, iu1, v + 1};
  }
  const int mid = (iv0 + iv1) / 2;
  Texels middle{run_of(mid).first, mid, run_of(mid).second, mid + 1};
  auto holds = [&](int v) { return run_of(v).first <= middle.u0 && run_of(v).second >= middle.u1; };
  if (middle.u0 < middle.u1) {
    while (middle.v0 > iv0 && holds(middle.v0 - 1)) --middle.v0;
    while (middle.v1 < iv1 && holds(middle.v1)) ++middle.v1;
  }
  Texels best = columns;
  for (const Texels& t : {across, middle})
    if (t.area() > best.area()) best = t;
  return best;
}

// The opaque texels among those a draw may sample (edge texels of a fractional window
// included), or none.
Texels opaque_texels_of(const SoftImage& img, Rect src) {
  const int iu0 = std::max(0, static_cast<int>(std::floor(src.x))),
            iu1 = std::min(img.w, static_cast<int>(std::ceil(src.x + src.w)));
  const int iv0 = std::max(0, static_cast<int>(std::floor(src.y))),
            iv1 = std::min(img.h, static_cast<int>(std::ceil(src.y + src.h)));
  if (img.opaque_begin.empty() || iu0 >= iu1 || iv0 >= iv1) return {};
  return opaque_texels(img, {iu0, iv0, iu1, iv1});
}

}  // namespace

PixelBox soft_opaque_box(const SoftCommand& c) {
  if (c.masked || c.tint != Color{1, 1, 1, 1} || c.map.b != 0 || c.map.c != 0) return {};
  if (c.src.w <= 0 || c.src.h <= 0 || c.rect.w == 0 || c.rect.h == 0 || c.map.determinant() == 0) return {};
  // Every frame asks it of every draw above the first change, mostly of the same windows of
  // the same pictures: kept in a small table by picture and window, so that the picture
  // itself (gone cold while the window slept) is read only when it is new. A picture's id is
  // never reused, so an entry cannot go stale; a clash only works it out again.
  struct Entry {
    std::uint64_t image = 0;
    Rect src;
    Texels opaque{};
  };
  static thread_local std::array<Entry, 1024> kept;
  std::uint64_t h = c.image_id * 0x9E3779B97F4A7C15ull;
  for (float f : {c.src.x, c.src.y, c.src.w, c.src.h}) {
    std::uint32_t bits;
    std::memcpy(&bits, &f, sizeof bits);
    h = (h ^ bits) * 0x100000001B3ull;
  }
  Entry& e = kept[(h >> 32) % kept.size()];
  if (e.image != c.image_id || e.src != c.src) e = {c.image_id, c.src, opaque_texels_of(*c.image, c.src)};
  const Texels best = e.opaque;
  if (best.area() == 0) return {};
  const Rect texels{static_cast<float>(best.u0), static_cast<float>(best.v0),
                    static_cast<float>(best.u1 - best.u0), static_cast<float>(best.v1 - best.v0)};
  // Within the window the draw samples, in its local space.
  const float x0 = std::max(texels.x, c.src.x), x1 = std::min(texels.x + texels.w, c.src.x + c.src.w);
  const float y0 = std::max(texels.y, c.src.y), y1 = std::min(texels.y + texels.h, c.src.y + c.src.h);
  if (x0 >= x1 || y0 >= y1) return {};
  const float kx = c.rect.w / c.src.w, ky = c.rect.h / c.src.h;
  const Rect local{c.rect.x + (x0 - c.src.x) * kx, c.rect.y + (y0 - c.src.y) * ky, (x1 - x0) * kx,
                   (y1 - y0) * ky};
  // A pixel is painted from the rectangle when its centre lies inside it by more than the
  // rounding of the texel steps (a hundredth of a texel across a row) and of the corners.
  const Vec2 p0 = c.map.apply(local.min()), p1 = c.map.apply(local.max());
  const double mx = 0.01 + 0.01 * std::fabs(static_cast<double>(kx) * c.map.a),
               my = 0.01 + 0.01 * std::fabs(static_cast<double>(ky) * c.map.d);
  auto first = [](double edge, double m) { return static_cast<int>(std::ceil(edge + m - 0.5)); };
  auto end = [](double edge, double m) { return static_cast<int>(std::floor(edge - m - 0.5)) + 1; };
  const PixelBox box = soft_box(c);
  return {std::max(box.x0, first(std::min(p0.x, p1.x), mx)),
          std::max(box.y0, first(std::min(p0.y, p1.y), my)), std::min(box.x1, end(std::max(p0.x, p1.x), mx)),
          std::min(box.y1, end(std::max(p0.y, p1.y), my))};
}

bool soft_is_copy(const SoftCommand& c) {
  if (c.masked || c.tint != Color{1, 1, 1, 1} || c.rect.w == 0 || c.rect.h == 0) return false;
  Affine2 k = Affine2{c.src.w / c.rect.w, 0, 0, c.src.h / c.rect.h, 0, 0} * c.map.inverse();
  return k.a == 1 && k.b == 0 && k.c == 0 && k.d == 1;
}

void soft_blend(std::uint32_t* dst, const std::uint32_t* src, int n) {
  blend_run(dst, src, n, Tint{true, {}});
}

namespace {

// What a draw works out before its first row, the same for every row: made once per command
// and frame before the bands run, where a draw across several bands paid it once a band.
struct DrawPlan {
  const SoftImage* img = nullptr;
  const RadialMask* mask = nullptr;
  Tint tint{true, {}};
  Affine2 k;     // output pixel -> texel
  PixelBox box;  // within the clip; empty when nothing shows
  double su0 = 0, su1 = 0, sv0 = 0, sv1 = 0, inv_a = 0, inv_b = 0;
  int iu_min = 0, iu_max = 0, iv_min = 0, iv_max = 0;
  std::int64_t du = 0, dv = 0;
  // What each row works out from k, as doubles once a draw: a row's v and u are
  // kd * (y + 0.5) + kty + kb_half and kc * (y + 0.5) + ktx + ka_half.
  double kd = 0, kty = 0, kb_half = 0, kc = 0, ktx = 0, ka_half = 0;
  // Not turned: every row has the columns [ax0, ax1) and the same u at ax0, only v differs.
  bool aligned = false;
  int ax0 = 0, ax1 = 0;
  std::int64_t au = 0;
  // Scaled and not turned: the first of the texel columns of [ax0, ax1) in the frame's
  // column table (see Columns), or -1.
  std::ptrdiff_t columns = -1;
  bool near = false;
  float px_per_texel = 1;  // output pixels a texel (rays anti-alias one pixel wide)
  bool fill = false;       // one colour, not turned: its rows are fills
};

// A small picture's texels and rows asked for from memory while the frame's other draws are
// planned: after the window slept between frames they have left the core's caches, and a
// draw's rows otherwise wait for them one after another.
inline void prefetch(const DrawPlan& p) {
  const SoftImage& img = *p.img;
  if (img.px.empty()) return;
  constexpr std::size_t kMaxBytes = 64 * 1024;
  const int rows = p.iv_max - p.iv_min + 1;
  if (p.aligned && !img.rows.empty() && !img.solid) {
    const char* at = reinterpret_cast<const char*>(img.rows.data() + p.iv_min);
    const std::size_t bytes = static_cast<std::size_t>(rows + 1) * sizeof(SoftImage::Row);
    if (bytes <= kMaxBytes)
      for (std::size_t b = 0; b < bytes + 63; b += 64) __builtin_prefetch(at + b);
  }
  if (img.solid || (p.aligned && img.rows_uniform)) return;
  const int cols = p.iu_max - p.iu_min + 1;
  if (static_cast<std::size_t>(rows) * cols * 4 > kMaxBytes) return;
  for (int v = p.iv_min; v <= p.iv_max; ++v) {
    const char* row =
        reinterpret_cast<const char*>(img.px.data() + static_cast<std::size_t>(v) * img.w + p.iu_min);
    for (int b = 0; b < cols * 4 + 63; b += 64) __builtin_prefetch(row + b);
  }
}

// Fixed point 16.16 along the row keeps the inner loop integer.
inline std::int64_t fixed(double v) { return static_cast<std::int64_t>(std::floor(v * 65536.0 + 0.5)); }

// The rounding (floor, ceil) is one instruction each where the processor has it (SSE2 alone
// emulates them).
#if defined(SOFT_RASTER_AVX2)
__attribute__((target_clones("avx2", "default")))
#endif
PixelBox
plan_draw(DrawPlan& p, const SoftImage& img, Rect src, const Affine2& m, Rect rect, Color tint,
          const RadialMask* mask, PixelBox clip, std::vector<std::int32_t>& table) {
  p.box = {};
  p.fill = false;
  if (img.w <= 0 || img.h <= 0 || rect.w == 0 || rect.h == 0 || src.w <= 0 || src.h <= 0) return {};
  auto byte = [](float v) {
    // lround's value (half away from zero) without its call: x + 0.5 is exact in a double
    // for a float x in [0, 255], and truncation floors a value that is not negative.
    return static_cast<std::uint32_t>(static_cast<double>(std::clamp(v, 0.0f, 1.0f) * 255) + 0.5);
  };
  std::uint32_t tr = byte(tint.r), tg = byte(tint.g), tb = byte(tint.b), ta = byte(tint.a);
  if (ta == 0) return {};
  bool plain = tr == 255 && tg == 255 && tb == 255 && ta == 255;
  p.tint = {plain,
            {static_cast<std::uint16_t>(div255(tb * ta)), static_cast<std::uint16_t>(div255(tg * ta)),
             static_cast<std::uint16_t>(div255(tr * ta)), static_cast<std::uint16_t>(ta)}};

  // Output pixel -> local -> texel, one affine map.
  Affine2 inv = m.inverse();
  if (inv.determinant() == 0) return {};
  Affine2 local_to_texel{
      src.w / rect.w, 0, 0, src.h / rect.h, src.x - rect.x * src.w / rect.w, src.y - rect.y * src.h / rect.h};
  const Affine2 k = p.k = local_to_texel * inv;
  p.kd = k.d, p.kty = k.ty, p.kb_half = k.b * 0.5, p.kc = k.c, p.ktx = k.tx, p.ka_half = k.a * 0.5;

  const PixelBox box = box_within(m, rect, clip);
  if (box.empty()) return {};
  p.img = &img;
  p.mask = mask;
  p.su0 = src.x, p.su1 = src.x + src.w, p.sv0 = src.y, p.sv1 = src.y + src.h;
  p.iu_min = std::max(0, static_cast<int>(std::floor(p.su0)));
  p.iu_max = std::min(img.w - 1, static_cast<int>(std::ceil(p.su1)) - 1);
  p.iv_min = std::max(0, static_cast<int>(std::floor(p.sv0)));
  p.iv_max = std::min(img.h - 1, static_cast<int>(std::ceil(p.sv1)) - 1);
  p.inv_a = k.a != 0 ? 1.0 / k.a : 0, p.inv_b = k.b != 0 ? 1.0 / k.b : 0;
  p.du = fixed(k.a), p.dv = fixed(k.b);
  p.aligned = k.b == 0 && k.c == 0;
  p.columns = -1;
  if (p.aligned) {
    // What each row works out, with its (y + 0.5) term zero.
    const double u_row = k.c * 0.5 + k.tx + k.a * 0.5;
    p.ax0 = box.x0, p.ax1 = box.x1;
    narrow(u_row, k.a, p.inv_a, p.su0, p.su1, p.ax0, p.ax1);
    if (p.ax0 >= p.ax1) return {};
    p.au = fixed(u_row + k.a * p.ax0);
    const bool sampled = !img.solid && !img.rows_uniform && !img.rays && !mask && p.du != 0 && p.du != 65536;
    if (sampled) {
      // Columns outside the picture are trimmed off every row before they are read: clamped
      // here only so that whole groups of eight stay inside it.
      p.columns = static_cast<std::ptrdiff_t>(table.size());
      const int n = p.ax1 - p.ax0;
      table.resize(table.size() + n + 8);
      std::int32_t* at = table.data() + p.columns;
      std::int64_t u = p.au;
      for (int i = 0; i < n; ++i, u += p.du)
        at[i] = static_cast<std::int32_t>(std::clamp<std::int64_t>(u >> 16, 0, img.w - 1));
      std::fill(at + n, at + n + 8, at[n - 1]);
      p.near = img.w >= 16 && std::abs(p.du) <= 2 * 65536;
    }
  }
  if (img.rays)
    p.px_per_texel = static_cast<float>(1 / std::sqrt(std::fabs(static_cast<double>(k.determinant()))));
  p.fill = p.aligned && !mask && img.solid;
  p.box = box;
  prefetch(p);
  return box;
}

// The texel row that row y of a draw not turned samples, or -1 where the row misses it.
inline int aligned_row(const DrawPlan& p, int y) {
  const Affine2& k = p.k;
  const double v_row = p.kd * (y + 0.5) + p.kty + p.kb_half;
  if (v_row < p.sv0 || v_row >= p.sv1) return -1;
  return std::clamp(static_cast<int>(fixed(v_row + k.b * p.ax0) >> 16), p.iv_min, p.iv_max);
}

// The columns of every row of a solid draw that is not turned, and its colour, within the
// columns [window_x0, window_x1); false when none shows.
struct SolidSpan {
  int x, n;
  std::uint32_t colour;
};
inline bool solid_span(const DrawPlan& p, int window_x0, int window_x1, SolidSpan& f) {
  // A window narrower than the clip steps in from the same start, so the texels it keeps
  // are the ones the whole row would have had.
  const int step_in = p.ax0 < window_x0 ? window_x0 - p.ax0 : 0;
  const int x0 = p.ax0 + step_in, x1 = std::min(p.ax1, window_x1);
  if (x0 >= x1) return false;
  const SoftImage& img = *p.img;
  std::int64_t skip;
  if (!trim_span(row_lo(img.rows[0], p.iu_min), row_hi(img.rows[0], p.iu_max), p.au + p.du * step_in, p.du,
                 x1 - x0, skip, f.n))
    return false;
  f.x = x0 + static_cast<int>(skip);
  f.colour = tinted(img.px[0], p.tint);
  return true;
}

// Rows of a draw neither turned nor masked: its columns, the u at the first of them and the
// texel column of each are planned, so a row works out its v alone.
__attribute__((always_inline)) inline void aligned_rows(SoftTarget& t, const DrawPlan& p, int y0, int y1,
                                                        const std::int32_t* table) {
  // A window narrower than the clip steps in from the same start, so the texels it keeps
  // are the ones the whole row would have had.
  const int step_in = p.ax0 < t.window_x0 ? t.window_x0 - p.ax0 : 0;
  const int x0 = p.ax0 + step_in, x1 = std::min(p.ax1, t.window_x1);
  if (x0 >= x1) return;
  const std::int64_t u = p.au + p.du * step_in;
  if (p.img->solid) {
    // (a dimmed screen, a bar) Every row lands on the same texels in the same colour: the
    // columns and the tint are worked out once.
    SolidSpan f;
    if (!solid_span(p, t.window_x0, t.window_x1, f)) return;
    for (int y = y0; y < y1; ++y) {
      if (aligned_row(p, y) < 0) continue;
      fill_tinted(t.px + static_cast<std::ptrdiff_t>(y - t.origin_y) * t.pitch + (f.x - t.origin_x), f.n,
                  f.colour);
    }
    return;
  }
  const Columns columns = p.columns >= 0 ? Columns{table + p.columns + step_in, p.near} : Columns{};
  alignas(32) std::uint32_t buf[kChunk + 8];
  // (the next row's texel row is worked out before this row is drawn: its arithmetic runs
  // alongside the drawing instead of after it)
  for (int y = y0, iv = aligned_row(p, y0); y < y1; ++y) {
    const int here = iv;
    iv = y + 1 < y1 ? aligned_row(p, y + 1) : -1;
    if (here < 0) continue;
    std::uint32_t* at = t.px + static_cast<std::ptrdiff_t>(y - t.origin_y) * t.pitch + (x0 - t.origin_x);
    row_span(at, x1 - x0, *p.img, u, here, p.du, p.iu_min, p.iu_max, p.tint, columns, buf);
  }
}

// Where row y of a turned draw meets its picture: columns [x0, x1) and the texel point the
// centre of x0 samples, 16.16; false where it misses.
struct TurnedRow {
  int x0, x1;
  std::int64_t u, v;
};
__attribute__((always_inline)) inline bool turned_row(const DrawPlan& p, int y, TurnedRow& r) {
  const Affine2& k = p.k;
  const double v_row = p.kd * (y + 0.5) + p.kty + p.kb_half, u_row = p.kc * (y + 0.5) + p.ktx + p.ka_half;
  r.x0 = p.box.x0, r.x1 = p.box.x1;
  narrow(u_row, k.a, p.inv_a, p.su0, p.su1, r.x0, r.x1);
  narrow(v_row, k.b, p.inv_b, p.sv0, p.sv1, r.x0, r.x1);
  if (r.x0 >= r.x1) return false;
  r.u = fixed(u_row + k.a * r.x0), r.v = fixed(v_row + k.b * r.x0);
  return true;
}

// Rows of a picture of rays, turned or not, as a turned draw works out its rows. Texels are
// worked out for the runs of each row where something may show and blended there; the
// window a partial redraw asks for takes its part of the same row.
__attribute__((always_inline)) inline void rays_rows(SoftTarget& t, const DrawPlan& p, int y0, int y1) {
  constexpr int kRaysChunk = 512;
  alignas(32) std::uint32_t buf[kRaysChunk + 8];
  std::int32_t runs[2 * kMaxRays];
  const SoftRaysRows rays(*p.img->rays, p.du, p.dv, p.px_per_texel);
  for (int y = y0; y < y1; ++y) {
    TurnedRow r;
    if (!turned_row(p, y, r)) continue;
    const int x0 = r.x0, x1 = r.x1;
    const std::int64_t u = r.u, v = r.v;
    const int from = std::max(x0, t.window_x0), to = std::min(x1, t.window_x1);
    std::uint32_t* row = t.px + static_cast<std::ptrdiff_t>(y - t.origin_y) * t.pitch - t.origin_x;
    for (int at = from; at < to; at += kRaysChunk) {
      const int n = std::min(kRaysChunk, to - at);
      const int made = rays.row(buf, runs, at - x0, n, u, v);
      for (int r = 0; r < made; ++r)
        blend_run(row + at + runs[2 * r], buf + runs[2 * r], runs[2 * r + 1] - runs[2 * r], p.tint);
    }
  }
}

// Which side of a radial mask's sweep a direction lies on, from the sines of its angles to
// the sweep's two edges (cross products): an angle worked out for every pixel cost 40 cycles
// a pixel. Directions within rounding of an edge, or of the centre, are left to the angle.
class Sweep {
 public:
  explicit Sweep(const RadialMask& m) {
    const double width = std::fabs(m.sweep), start = m.sweep >= 0 ? m.start : m.start - width;
    constexpr double kRadians = 3.141592653589793 / 180;
    const double a = start * kRadians, b = (start + width) * kRadians;
    sin_a_ = std::sin(a), cos_a_ = std::cos(a), sin_b_ = std::sin(b), cos_b_ = std::cos(b);
    all_ = width >= 360, wide_ = width > 180;
  }
  // (au, av): the direction from the centre, v down; angles clockwise from the top. 1 inside,
  // -1 outside, 0 too near an edge to tell.
  int side(double au, double av) const {
    if (all_) return 1;
    const double from_a = sin_a_ * av + cos_a_ * au;  // |P| sin(angle - a)
    const double to_b = -cos_b_ * au - sin_b_ * av;   // |P| sin(b - angle)
    const double near = 1e-9 * (std::fabs(au) + std::fabs(av));
    if (std::fabs(from_a) <= near || std::fabs(to_b) <= near) return 0;
    const bool in = wide_ ? (from_a > 0 || to_b > 0) : (from_a > 0 && to_b > 0);
    return in ? 1 : -1;
  }

 private:
  double sin_a_, cos_a_, sin_b_, cos_b_;
  bool all_, wide_;
};

// Rows of a masked draw (a radial fill), pixel by pixel: the sweep and, for rays, their rows
// are set up once a call, out of the way of the draws that have no mask.
void masked_rows(SoftTarget& t, const DrawPlan& p, int y0, int y1) {
  const SoftImage& img = *p.img;
  const Affine2& k = p.k;
  const double su0 = p.su0, su1 = p.su1, sv0 = p.sv0, sv1 = p.sv1;
  const double cx = (su0 + su1) / 2, cy = (sv0 + sv1) / 2;
  const std::int64_t du = p.du, dv = p.dv;
  const RadialMask& mask = *p.mask;
  const Sweep sweep(mask);
  std::optional<SoftRaysRows> masked_rays;
  if (img.rays) masked_rays.emplace(*img.rays, du, dv, p.px_per_texel);
  auto ray_texel = [&](std::int64_t pu, std::int64_t pv) {
    std::uint32_t texel[9] = {};
    std::int32_t runs[2 * kMaxRays];
    masked_rays->row(texel, runs, 0, 1, pu, pv);
    return texel[0];
  };
  for (int y = y0; y < y1; ++y) {
    double v_row = k.d * (y + 0.5) + k.ty + k.b * 0.5;
    int x0, x1;
    std::int64_t u, v;
    if (p.aligned) {
      if (v_row < sv0 || v_row >= sv1) continue;
      x0 = p.ax0, x1 = p.ax1;
      u = p.au, v = fixed(v_row + k.b * x0);
    } else {
      TurnedRow r;
      if (!turned_row(p, y, r)) continue;
      x0 = r.x0, x1 = r.x1, u = r.u, v = r.v;
    }
    // (stepping in from the same start, as draw_rows does)
    if (x0 < t.window_x0) u += du * (t.window_x0 - x0), v += dv * (t.window_x0 - x0), x0 = t.window_x0;
    x1 = std::min(x1, t.window_x1);
    if (x0 >= x1) continue;
    std::uint32_t* at = t.px + static_cast<std::ptrdiff_t>(y - t.origin_y) * t.pitch + (x0 - t.origin_x);
    for (int x = x0; x < x1; ++x, u += du, v += dv) {
      int iu = std::clamp(static_cast<int>(u >> 16), p.iu_min, p.iu_max);
      int iv = std::clamp(static_cast<int>(v >> 16), p.iv_min, p.iv_max);
      std::uint32_t s = img.rays ? ray_texel(u, v) : img.px[static_cast<std::size_t>(iv) * img.w + iu];
      if ((s >> 24) == 0) continue;
      // Angle clockwise from the top of the picture, in texel space.
      double au = (u / 65536.0 - cx) / (su1 - su0), av = (v / 65536.0 - cy) / (sv1 - sv0);
      const int side = sweep.side(au, av);
      if (side < 0) continue;
      if (side == 0) {  // on an edge of the sweep: the angle decides
        double ang = std::atan2(au, -av) * 57.29577951308232;
        double rel = mask.sweep >= 0 ? ang - mask.start : mask.start - ang;
        rel = std::fmod(rel + 720.0, 360.0);
        if (rel > std::fabs(mask.sweep)) continue;
      }
      at[x - x0] = blend_one(s, at[x - x0], p.tint);
    }
  }
}

// Rows [y0, y1) of a planned draw (within its box).
#if defined(SOFT_RASTER_AVX2)
__attribute__((target_clones("avx2", "default")))
#endif
void draw_rows(SoftTarget& t, const DrawPlan& p, int y0, int y1, const std::int32_t* table) {
  y0 = std::max(y0, p.box.y0), y1 = std::min(y1, p.box.y1);
  if (y0 >= y1 || p.box.empty()) return;
  const SoftImage& img = *p.img;
  if (p.mask) return masked_rows(t, p, y0, y1);
  if (img.rays) return rays_rows(t, p, y0, y1);
  if (p.aligned) return aligned_rows(t, p, y0, y1, table);
  // (the next row's set-up is worked out before this row is drawn, as in aligned_rows)
  TurnedRow next;
  bool next_shows = turned_row(p, y0, next);
  for (int y = y0; y < y1; ++y) {
    const TurnedRow r = next;
    const bool shows = next_shows;
    next_shows = y + 1 < y1 && turned_row(p, y + 1, next);
    if (!shows) continue;
    int x0 = r.x0, x1 = r.x1;
    std::int64_t u = r.u, v = r.v;
    // A window narrower than the clip steps in from the same start, so the texels it keeps
    // are the ones the whole row would have had.
    if (x0 < t.window_x0) u += p.du * (t.window_x0 - x0), v += p.dv * (t.window_x0 - x0), x0 = t.window_x0;
    x1 = std::min(x1, t.window_x1);
    if (x0 >= x1) continue;
    std::uint32_t* at = t.px + static_cast<std::ptrdiff_t>(y - t.origin_y) * t.pitch + (x0 - t.origin_x);
    span(at, x1 - x0, img, u, v, p.du, p.dv, p.iu_min, p.iu_max, p.iv_min, p.iv_max, p.tint);
  }
}

}  // namespace

void soft_draw(SoftTarget& t, const SoftImage& img, Rect src, const Affine2& m, Rect rect, Color tint,
               const RadialMask* mask) {
  DrawPlan plan;
  std::vector<std::int32_t> table;
  plan_draw(plan, img, src, m, rect, tint, mask, {t.clip_x0, t.clip_y0, t.clip_x1, t.clip_y1}, table);
  draw_rows(t, plan, plan.box.y0, plan.box.y1, table.data());
}

namespace {

// Workers that live as long as the process: starting threads for every frame cost more than
// the drawing of a small frame. Each job is one frame; the caller works too, then waits.
class BandPool {
 public:
  static BandPool& instance() {
    static BandPool pool;
    return pool;
  }
  int capacity() const { return static_cast<int>(threads_.size()); }

  // Runs `work` on `helpers` pool threads and on the calling thread; returns when all are done.
  void run(int helpers, const std::function<void()>& work) {
    helpers = std::min(helpers, capacity());
    std::lock_guard one_job(run_mutex_);  // two renderers on two threads take turns
    {
      std::lock_guard lock(mutex_);
      work_ = &work;
      wanted_ = helpers;
      busy_ = helpers;
      ++job_;
    }
    wake_.notify_all();
    work();
    std::unique_lock lock(mutex_);
    done_.wait(lock, [&] { return busy_ == 0; });
    work_ = nullptr;
  }

  ~BandPool() {
    {
      std::lock_guard lock(mutex_);
      stop_ = true;
    }
    wake_.notify_all();
    for (auto& t : threads_) t.join();
  }

 private:
  BandPool() {
    unsigned hw = std::thread::hardware_concurrency();
    int n = std::clamp(static_cast<int>(hw) - 1, 0, 3);
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    n = 0;  // a page built without threads cannot start one
#endif
    for (int i = 0; i < n; ++i) threads_.emplace_back([this] { loop(); });
  }

  void loop() {
    std::uint64_t seen = 0;
    std::unique_lock lock(mutex_);
    for (;;) {
      wake_.wait(lock, [&] { return stop_ || (job_ != seen && wanted_ > 0); });
      if (stop_) return;
      seen = job_;
      --wanted_;
      const std::function<void()>* work = work_;
      lock.unlock();
      (*work)();
      lock.lock();
      if (--busy_ == 0) done_.notify_one();
    }
  }

  std::mutex run_mutex_, mutex_;
  std::condition_variable wake_, done_;
  std::vector<std::thread> threads_;
  const std::function<void()>* work_ = nullptr;
  std::uint64_t job_ = 0;
  int wanted_ = 0, busy_ = 0;
  bool stop_ = false;
};

}  // namespace

bool soft_same_pixels(const SoftCommand& a, const SoftCommand& b) {
  if (a == b) return true;
  // Only a draw moved by less than a pixel, neither scaled along its rows nor turned, can
  // land on the same texels everywhere.
  const Affine2 &m = a.map, &n = b.map;
  if (a.image_id != b.image_id || a.masked || b.masked || a.src != b.src || a.rect != b.rect ||
      a.tint != b.tint || a.clip_x0 != b.clip_x0 || a.clip_y0 != b.clip_y0 || a.clip_x1 != b.clip_x1 ||
      a.clip_y1 != b.clip_y1 || m.a != n.a || m.b != n.b || m.c != n.c || m.d != n.d ||
      std::fabs(m.tx - n.tx) >= 1 || std::fabs(m.ty - n.ty) >= 1)
    return false;
  // (the same picture: `a`'s may be gone by now, `b`'s is not)
  const SoftImage& img = *b.image;
  if (img.rays) return false;
  DrawPlan pa, pb;
  // (a scaled draw plans its column table before it can be told apart: kept for its memory)
  static thread_local std::vector<std::int32_t> no_columns;
  no_columns.clear();
  const PixelBox clip{b.clip_x0, b.clip_y0, b.clip_x1, b.clip_y1};
  const PixelBox box_a = plan_draw(pa, img, a.src, a.map, a.rect, a.tint, nullptr, clip, no_columns),
                 box_b = plan_draw(pb, img, b.src, b.map, b.rect, b.tint, nullptr, clip, no_columns);
  if (box_a.empty() || box_b.empty()) return box_a.empty() && box_b.empty();
  // With a step of exactly one texel a pixel, a row's texels follow from the whole texel of
  // its first pixel (see row_span). The boxes, rounded outwards, may differ by a row where
  // the rows drawn do not.
  if (!pa.aligned || !pb.aligned || pa.du != 65536 || pb.du != 65536 || pa.ax0 != pb.ax0 ||
      pa.ax1 != pb.ax1 || pa.au >> 16 != pb.au >> 16)
    return false;
  auto row = [](const DrawPlan& p, int y) { return y >= p.box.y0 && y < p.box.y1 ? aligned_row(p, y) : -1; };
  for (int y = std::min(box_a.y0, box_b.y0); y < std::max(box_a.y1, box_b.y1); ++y)
    if (row(pa, y) != row(pb, y)) return false;
  return true;
}

bool covers_opaquely(const SoftCommand& c, int w, int h) {
  const SoftImage& img = *c.image;
  if (!img.opaque || c.masked || c.tint != Color{1, 1, 1, 1} || c.map.b != 0 || c.map.c != 0) return false;
  if (c.clip_x0 > 0 || c.clip_y0 > 0 || c.clip_x1 < w || c.clip_y1 < h) return false;
  // The source window must lie inside the picture, or the edges past it stay unpainted.
  if (c.src.x < 0 || c.src.y < 0 || c.src.x + c.src.w > img.w || c.src.y + c.src.h > img.h) return false;
  Vec2 a = c.map.apply(c.rect.min()), b = c.map.apply(c.rect.max());
  return std::min(a.x, b.x) <= 0 && std::min(a.y, b.y) <= 0 && std::max(a.x, b.x) >= w &&
         std::max(a.y, b.y) >= h;
}

namespace {

// Per band of the areas (as soft_execute_areas cuts them), the commands whose box meets it,
// in their order: a band then looks at its own draws only, not at every draw of the frame.
void sort_into_bands(const std::vector<PixelBox>& areas, const std::vector<PixelBox>& boxes, int band_rows,
                     std::vector<std::vector<std::uint32_t>>& meets) {
  std::size_t bands = 0;
  for (const PixelBox& a : areas) bands += a.y1 > a.y0 ? (a.y1 - a.y0 + band_rows - 1) / band_rows : 0;
  if (meets.size() < bands) meets.resize(bands);
  for (std::size_t b = 0; b < bands; ++b) meets[b].clear();
  std::size_t first = 0;
  for (const PixelBox& a : areas) {
    if (a.y1 <= a.y0) continue;
    for (std::size_t i = 0; i < boxes.size(); ++i) {
      const PixelBox& box = boxes[i];
      if (box.empty() || box.x1 <= a.x0 || box.x0 >= a.x1 || box.y1 <= a.y0 || box.y0 >= a.y1) continue;
      const int b0 = (std::max(box.y0, a.y0) - a.y0) / band_rows,
                b1 = (std::min(box.y1, a.y1) - 1 - a.y0) / band_rows;
      for (int b = b0; b <= b1; ++b) meets[first + b].push_back(static_cast<std::uint32_t>(i));
    }
    first += (a.y1 - a.y0 + band_rows - 1) / band_rows;
  }
}

}  // namespace

void soft_execute(std::uint32_t* px, int w, int h, int pitch, const std::vector<SoftCommand>& commands,
                  int wanted, SoftCache* cache) {
  std::vector<PixelBox> whole{{0, 0, w, h}};
  soft_execute_areas(px, pitch, commands, whole, wanted, cache);
}

namespace {

// The rows and columns a fill (a draw planned as one) paints in an area; false when it is not
// translucent or misses some of the rows.
struct FillRows {
  int y0, y1;
  SolidSpan span;
  bool same_pixels(const FillRows& o) const {
    return y0 == o.y0 && y1 == o.y1 && span.x == o.span.x && span.n == o.span.n;
  }
};
bool fill_rows(const DrawPlan& p, const SoftCommand& c, const PixelBox& area, FillRows& f) {
  f.y0 = std::max({c.clip_y0, area.y0, p.box.y0}), f.y1 = std::min({c.clip_y1, area.y1, p.box.y1});
  if (f.y0 >= f.y1 || !solid_span(p, area.x0, area.x1, f.span)) return false;
  if (f.span.colour < 0x01000000u || f.span.colour >= 0xFF000000u) return false;
  // (the rows a draw not turned shows lie together)
  return aligned_row(p, f.y0) >= 0 && aligned_row(p, f.y1 - 1) >= 0;
}

// Fills here[k] and the translucent fills right after it in the band when they paint the
// same pixels, in one pass (two dialogs' dimmed screens); returns how many, 0 when fewer
// than two.
__attribute__((noinline)) int fill_stacked(std::uint32_t* px, int pitch,
                                           const std::vector<SoftCommand>& commands,
                                           const std::vector<DrawPlan>& plans,
                                           const std::vector<const SoftCached*>& cached,
                                           const std::vector<PixelBox>& boxes,
                                           const std::vector<std::uint32_t>& here, std::size_t k,
                                           const PixelBox& area) {
  const std::uint32_t j0 = here[k + 1];
  if (cached[j0] || !plans[j0].fill || !(boxes[here[k]] == boxes[j0])) return 0;
  FillRows first;
  if (!fill_rows(plans[here[k]], commands[here[k]], area, first)) return 0;
  std::uint32_t colours[kMaxFillStack] = {first.span.colour};
  int count = 1;
  for (FillRows next; count < kMaxFillStack && k + count < here.size(); ++count) {
    const std::uint32_t j = here[k + count];
    if (cached[j] || !plans[j].fill || !fill_rows(plans[j], commands[j], area, next) ||
        !next.same_pixels(first))
      break;
    colours[count] = next.span.colour;
  }
  if (count < 2) return 0;
  for (int y = first.y0; y < first.y1; ++y)
    fill_stack(px + static_cast<std::ptrdiff_t>(y) * pitch + first.span.x, first.span.n, colours, count);
  return count;
}

}  // namespace

void soft_execute_areas(std::uint32_t* px, int pitch, const std::vector<SoftCommand>& commands,
                        const std::vector<PixelBox>& areas, int wanted, SoftCache* cache) {
  if (areas.empty()) return;
  std::vector<const SoftCached*> cached;
  if (cache)
    cache->prepare(commands, cached);
  else
    cached.assign(commands.size(), nullptr);
  std::vector<PixelBox> boxes(commands.size());
  // The set-up of each draw that is sampled, once for all the bands it meets.
  // (kept from frame to frame for their memory; named here so that the bands' threads use the caller's)
  static thread_local std::vector<DrawPlan> kept_plans;
  static thread_local std::vector<std::int32_t> kept_columns;
  std::vector<DrawPlan>& plans = kept_plans;
  std::vector<std::int32_t>& columns = kept_columns;
  plans.resize(commands.size());
  columns.clear();
  for (std::size_t i = 0; i < commands.size(); ++i) {
    const SoftCommand& c = commands[i];
    boxes[i] = cached[i]
                   ? soft_box(c)
                   : plan_draw(plans[i], *c.image, c.src, c.map, c.rect, c.tint, c.masked ? &c.mask : nullptr,
                               {c.clip_x0, c.clip_y0, c.clip_x1, c.clip_y1}, columns);
  }

  // Work is what is left to sample after the stored draws and fills. Waking a helper costs
  // more CPU than it saves until a frame has several times a 540 x 960 screen of it.
  constexpr double kPixelsPerThread = 4e6;
  constexpr int kBandRows = 32;
  BandPool& pool = BandPool::instance();
  int helpers = 0;
  if (wanted > 0) {
    helpers = wanted - 1;
  } else {
    double work = 0;
    for (std::size_t i = 0; i < commands.size(); ++i) {
      for (const PixelBox& a : areas) {
        PixelBox b{std::max(a.x0, boxes[i].x0), std::max(a.y0, boxes[i].y0), std::min(a.x1, boxes[i].x1),
                   std::min(a.y1, boxes[i].y1)};
        if (!b.empty())
          work += (cached[i] || commands[i].image->solid ? 0.25 : 1.0) * (b.x1 - b.x0) * (b.y1 - b.y0);
      }
    }
    helpers = std::min(pool.capacity(), static_cast<int>(work / kPixelsPerThread));
  }
  if (commands.size() < 16) helpers = 0;
  // Bands share the areas out among threads, and on one thread keep the pixels that every
  // draw of the band blends into in the cache: a whole frame drawn draw after draw goes
  // through memory once a draw (each draw's set-up is paid once a band instead).
  std::vector<PixelBox> bands;
  for (const PixelBox& a : areas)
    for (int y = a.y0; y < a.y1; y += kBandRows)
      bands.push_back({a.x0, y, a.x1, std::min(a.y1, y + kBandRows)});
  const std::vector<PixelBox>& todo = bands;
  static thread_local std::vector<std::vector<std::uint32_t>> kept_meets;
  std::vector<std::vector<std::uint32_t>>& meets = kept_meets;
  sort_into_bands(areas, boxes, kBandRows, meets);
  // A draw that paints a whole band with opaque texels hides every draw of the band before it
  // (a dialog's panel over the moving title): the band starts from the last such draw.
  static thread_local std::vector<PixelBox> kept_opaque;
  std::vector<PixelBox>& opaque = kept_opaque;
  // (asked only of the draws whose box holds a whole band: few do, a level's sprites none)
  auto holds = [](const PixelBox& o, const PixelBox& a) {
    return o.x0 <= a.x0 && o.y0 <= a.y0 && o.x1 >= a.x1 && o.y1 >= a.y1;
  };
  constexpr PixelBox kNotAsked{0, 0, -1, -1};  // holds no band (a box that came out as it is asked again)
  opaque.assign(commands.size(), kNotAsked);
  for (std::size_t b = 0; b < todo.size(); ++b)
    for (std::uint32_t i : meets[b])
      if (opaque[i] == kNotAsked && holds(boxes[i], todo[b])) opaque[i] = soft_opaque_box(commands[i]);
  std::atomic<int> next{0};
  const int count = static_cast<int>(todo.size());
  std::function<void()> work = [&] {
    for (int b = next++; b < count; b = next++) {
      const PixelBox& area = todo[b];
      const std::vector<std::uint32_t>& here = meets[b];
      std::size_t from = here.size();
      while (from > 0) {
        if (holds(opaque[here[--from]], area)) break;
      }
      const std::size_t last = here.size();
      for (std::size_t k = from; k < last; ++k) {
        const std::uint32_t i = here[k];
        if (cached[i]) {
          soft_blend_cached(px, pitch, *cached[i], area);
          continue;
        }
        const SoftCommand& c = commands[i];
        // Translucent fills one over another on the same pixels go in one pass (asked only of
        // fills with the same box: a health bar's two are side by side).
        if (plans[i].fill && k + 1 < last)
          if (const int stacked = fill_stacked(px, pitch, commands, plans, cached, boxes, here, k, area)) {
            k += static_cast<std::size_t>(stacked) - 1;
            continue;
          }
        SoftTarget t{px,        0,
                     0,         pitch,
                     c.clip_x0, std::max(c.clip_y0, area.y0),
                     c.clip_x1, std::min(c.clip_y1, area.y1)};
        t.window_x0 = area.x0;
        t.window_x1 = area.x1;
        draw_rows(t, plans[i], t.clip_y0, t.clip_y1, columns.data());
      }
    }
  };
  if (helpers <= 0 || pool.capacity() == 0)
    work();
  else
    pool.run(helpers, work);
}

}  // namespace engine::detail
