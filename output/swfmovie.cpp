// The SWF writer of still-picture movies.
#include "output/swfmovie.h"

#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <utility>

namespace {

// Tag codes of the SWF format.
enum : int {
  endtag = 0,
  showframe = 1,
  definebitslossless = 20,
  placeobject2 = 26,
  defineshape3 = 32,
};
constexpr int version = 6;
constexpr int twips = 20;  // per pixel
// Straight edges count their length in at most 17 signed bits.
constexpr std::int32_t longestedge = 65535;
// Bitmap tags end within the 32-bit file length, the End tag after them.
constexpr std::uint64_t longestfile = 0xFFFFFFFFu - 2;

void u8(std::vector<unsigned char>& out, unsigned v) { out.push_back(static_cast<unsigned char>(v & 0xFF)); }
void u16(std::vector<unsigned char>& out, unsigned v) {
  u8(out, v);
  u8(out, v >> 8);
}
void u32(std::vector<unsigned char>& out, std::uint32_t v) {
  u16(out, v & 0xFFFF);
  u16(out, v >> 16);
}

// Bits of the format, most significant first, padded to a byte by flush.
class Bits {
 public:
  explicit Bits(std::vector<unsigned char>& out) : out_(out) {}
  void put(std::int64_t value, int bits) {
    for (int i = bits - 1; i >= 0; --i) {
      acc_ = static_cast<unsigned>(acc_ << 1 | ((value >> i) & 1));
      if (++n_ == 8) {
        out_.push_back(static_cast<unsigned char>(acc_));
        acc_ = 0;
        n_ = 0;
      }
    }
  }
  void flush() {
    if (n_ > 0) put(0, 8 - n_);
  }

 private:
  std::vector<unsigned char>& out_;
  unsigned acc_ = 0;
  int n_ = 0;
};

// Bits of a signed field that holds every value of magnitude up to `v` (v >= 0).
int signedbits(std::int64_t v) {
  int n = 1;
  while ((v >> (n - 1)) != 0) ++n;
  return n;
}

void rect(std::vector<unsigned char>& out, std::int64_t xmax, std::int64_t ymax) {
  Bits b(out);
  const int n = std::max(signedbits(xmax), signedbits(ymax));
  b.put(n, 5);
  b.put(0, n);
  b.put(xmax, n);
  b.put(0, n);
  b.put(ymax, n);
  b.flush();
}

void tagheader(std::vector<unsigned char>& out, int code, std::uint32_t length, bool longform) {
  if (!longform && length < 0x3F) {
    u16(out, static_cast<unsigned>(code << 6) | length);
    return;
  }
  u16(out, static_cast<unsigned>(code << 6) | 0x3F);
  u32(out, length);
}

// The rectangle of w x h pixels filled with bitmap `bitmap`, drawn from the origin round its
// four sides (each cut into edges the format can count).
void shape(std::vector<unsigned char>& out, int id, int bitmap, int w, int h) {
  std::vector<unsigned char> body;
  const std::int64_t tw = static_cast<std::int64_t>(w) * twips, th = static_cast<std::int64_t>(h) * twips;
  u16(body, static_cast<unsigned>(id));
  rect(body, tw, th);
  u8(body, 1);     // one fill style:
  u8(body, 0x41);  // a clipped bitmap,
  u16(body, static_cast<unsigned>(bitmap));
  {
    // scaled from bitmap pixels to twips
    Bits m(body);
    const std::int64_t scale = static_cast<std::int64_t>(twips) << 16;
    const int n = signedbits(scale);
    m.put(1, 1);
    m.put(n, 5);
    m.put(scale, n);
    m.put(scale, n);
    m.put(0, 1);  // no rotation
    m.put(0, 5);  // no translation
    m.flush();
  }
  u8(body, 0);     // no line style
  u8(body, 0x10);  // 1 fill bit, 0 line bits
  Bits b(body);
  b.put(0, 1);        // style change:
  b.put(0b00101, 5);  // fill style 1 and a move to
  b.put(1, 5);
  b.put(0, 1);
  b.put(0, 1);
  b.put(1, 1);  // fill style 1
  const auto side = [&](std::int64_t length, bool vertical, int sign) {
    const std::int64_t pieces = (length + longestedge - 1) / longestedge;
    for (std::int64_t i = 0; i < pieces; ++i) {
      const std::int64_t d = length * (i + 1) / pieces - length * i / pieces;
      const int n = std::max(signedbits(d), 2);
      b.put(1, 1);  // edge
      b.put(1, 1);  // straight
      b.put(n - 2, 4);
      b.put(0, 1);  // along one axis:
      b.put(vertical ? 1 : 0, 1);
      b.put(sign * d, n);
    }
  };
  side(tw, false, 1);
  side(th, true, 1);
  side(tw, false, -1);
  side(th, true, -1);
  b.put(0, 6);  // end of the shape
  b.flush();
  tagheader(out, defineshape3, static_cast<std::uint32_t>(body.size()), false);
  out.insert(out.end(), body.begin(), body.end());
}

}  // namespace

SwfMovie::SwfMovie(std::string path) : file_(std::move(path)) {}

SwfMovie::~SwfMovie() { endstream(); }

void SwfMovie::endstream() {
  if (!stream_) return;
  auto* z = static_cast<z_stream*>(stream_);
  deflateEnd(z);
  delete z;
  stream_ = nullptr;
}

bool SwfMovie::fail() {
  abandon();
  return false;
}

bool SwfMovie::put(const std::vector<unsigned char>& bytes) {
  if (std::fwrite(bytes.data(), 1, bytes.size(), file_.fp()) != bytes.size() || file_.failed()) return fail();
  size_ += bytes.size();
  return true;
}

bool SwfMovie::open(int width, int height, double fps) {
  abandon();
  if (width < 1 || width > maxside || height < 1 || height > maxside) return false;
  if (!file_.open()) return false;
  open_ = true;
  frames_ = 0;
  size_ = 0;
  std::vector<unsigned char> head{'F', 'W', 'S', static_cast<unsigned char>(version)};
  u32(head, 0);  // the file length, at the end
  rect(head, static_cast<std::int64_t>(width) * twips, static_cast<std::int64_t>(height) * twips);
  // Frames per second as 8.8 fixed point.
  const double rate = std::floor(fps * 256);
  u16(head, rate >= 0 && rate <= 0xFFFF ? static_cast<unsigned>(rate) : 0);
  countat_ = static_cast<long>(head.size());
  u16(head, 0);  // the frame count, at the end
  return put(head);
}

bool SwfMovie::addframe(const unsigned char* rgb, int w, int h) {
  if (!open_) return false;
  if (!rgb || w < 1 || w > maxside || h < 1 || h > maxside || frames_ >= maxframes) return fail();
  const int n = frames_ + 1, bitmap = 2 * n - 1;

  // The bitmap: 32-bit pixels (a reserved byte, then red, green, blue), deflated row by row.
  if (!stream_) {
    auto* made = new z_stream{};
    if (deflateInit(made, Z_DEFAULT_COMPRESSION) != Z_OK) {
      delete made;
      return fail();
    }
    stream_ = made;
  } else if (deflateReset(static_cast<z_stream*>(stream_)) != Z_OK) {
    return fail();
  }
  z_stream& z = *static_cast<z_stream*>(stream_);
  const std::size_t rowbytes = static_cast<std::size_t>(w) * 4;
  packed_.resize(deflateBound(&z, static_cast<uLong>(rowbytes * static_cast<std::size_t>(h))) + 64);
  row_.resize(rowbytes);
  z.next_out = packed_.data();
  z.avail_out = static_cast<uInt>(packed_.size());
  bool ok = true;
  for (int y = 0; y < h && ok; ++y) {
    const unsigned char* src = rgb + static_cast<std::size_t>(y) * w * 3;
    for (int x = 0; x < w; ++x) {
      // The reserved byte opaque, for readers that take it as alpha.
      row_[4 * static_cast<std::size_t>(x)] = 0xFF;
      row_[4 * static_cast<std::size_t>(x) + 1] = src[3 * x];
      row_[4 * static_cast<std::size_t>(x) + 2] = src[3 * x + 1];
      row_[4 * static_cast<std::size_t>(x) + 3] = src[3 * x + 2];
    }
    z.next_in = row_.data();
    z.avail_in = static_cast<uInt>(rowbytes);
    while (ok && z.avail_in > 0) ok = deflate(&z, Z_NO_FLUSH) == Z_OK && z.avail_out > 0;
  }
  int state = Z_OK;
  while (ok && state == Z_OK) {
    state = deflate(&z, Z_FINISH);
    ok = state == Z_OK || state == Z_STREAM_END;
    if (state == Z_OK && z.avail_out == 0) ok = false;
  }
  const std::size_t packed = z.total_out;
  if (!ok) return fail();

  const std::uint64_t bitslength = 7 + static_cast<std::uint64_t>(packed);
  tag_.clear();
  tagheader(tag_, definebitslossless, 0, true);
  u16(tag_, static_cast<unsigned>(bitmap));
  u8(tag_, 5);
  u16(tag_, static_cast<unsigned>(w));
  u16(tag_, static_cast<unsigned>(h));
  std::vector<unsigned char> rest;
  shape(rest, bitmap + 1, bitmap, w, h);
  tagheader(rest, placeobject2, 5, false);
  u8(rest, 0x02);  // a new character
  u16(rest, static_cast<unsigned>(n));
  u16(rest, static_cast<unsigned>(bitmap + 1));
  tagheader(rest, showframe, 0, false);
  const std::uint64_t after = size_ + tag_.size() + packed + rest.size();
  if (bitslength > 0xFFFFFFFFu || after > longestfile) return fail();
  tag_[2] = static_cast<unsigned char>(bitslength & 0xFF);
  tag_[3] = static_cast<unsigned char>(bitslength >> 8 & 0xFF);
  tag_[4] = static_cast<unsigned char>(bitslength >> 16 & 0xFF);
  tag_[5] = static_cast<unsigned char>(bitslength >> 24 & 0xFF);
  if (!put(tag_)) return false;
  if (std::fwrite(packed_.data(), 1, packed, file_.fp()) != packed || file_.failed()) return fail();
  size_ += packed;
  if (!put(rest)) return false;
  frames_ = n;
  return true;
}

bool SwfMovie::save() {
  if (!open_) return false;
  std::vector<unsigned char> end;
  tagheader(end, endtag, 0, false);
  if (!put(end)) return false;
  std::vector<unsigned char> length, count;
  u32(length, static_cast<std::uint32_t>(size_));
  u16(count, static_cast<unsigned>(frames_));
  endstream();
  open_ = false;
  if (!file_.patch(4, length.data(), length.size()) || !file_.patch(countat_, count.data(), count.size())) {
    file_.abandon();
    return false;
  }
  return file_.commit();
}

void SwfMovie::abandon() {
  open_ = false;
  endstream();
  file_.abandon();
}
