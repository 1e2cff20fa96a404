/*
 * Reads the video stream of a file through FFmpeg and hands out its pictures one by one as RGBA
 * images with times in seconds. open() builds a State step by step and gives null at the first
 * step that fails; the State's destructor frees what was made until then. Each nextFrame() pulls a
 * picture through decodeNext(), converts it and releases it. The done flag is final: after the
 * end, a decoding error or a picture that cannot be converted, no more frames come.
 */
#include "engine/render/MoviePlayerDecoder.h"

#include <vector>

#include "engine/render/FfmpegLibrary.h"

namespace engine {

namespace {

constexpr int kMaxSide = 4096;  // pixels; larger pictures are refused
constexpr double kDefaultFrameInterval = 1.0 / 25;

}  // namespace

// Owns the FFmpeg objects of one open file. The packet and the frame are single buffers used again
// for each read, so their contents must be released before the next one.
struct MoviePlayerDecoder::State {
  explicit State(const FfmpegLibrary& library) : av(library) {}

  const FfmpegLibrary& av;
  AVFormatContext* format = nullptr;
  AVCodecContext* codec = nullptr;
  SwsContext* scaler = nullptr;
  AVPacket* packet = nullptr;
  AVFrame* frame = nullptr;
  int stream = -1;
  double timeBase = 0;   // seconds per tick of the stream
  int64_t startTicks = 0;
  bool draining = false;  // the file is read to its end; the codec gives back what it holds
  bool done = false;

  // Also runs for a half-built State when open() gives up; these FFmpeg functions accept pointers
  // that are still null.
  ~State() {
    av.sws_freeContext(scaler);
    av.av_frame_free(&frame);
    av.av_packet_free(&packet);
    av.avcodec_free_context(&codec);
    av.avformat_close_input(&format);
  }

  // Next decoded frame into `frame`; false at the end or on an error.
  bool decodeNext() {
    while (!done) {
      // The codec is asked before the file is read, because one packet can yield several frames or
      // none. EAGAIN means it wants more input.
      const int got = av.avcodec_receive_frame(codec, frame);
      if (got == 0) return true;
      if (got != AVERROR(EAGAIN)) break;  // AVERROR_EOF or a real error
      // While draining there is no more input to give, so asking again would loop for ever.
      if (draining) break;
      const int read = av.av_read_frame(format, packet);
      if (read < 0) {
        draining = true;
        // The null packet starts the flush; without it, frames held back for reordering would be
        // lost. A read error takes this path too.
        av.avcodec_send_packet(codec, nullptr);
        continue;
      }
      // A damaged packet is skipped; the decoder picks up again at the next good one.
      if (packet->stream_index == stream) av.avcodec_send_packet(codec, packet);
      // Packets of other streams, such as sound, are released here as well.
      av.av_packet_unref(packet);
    }
    done = true;
    return false;
  }
};

MoviePlayerDecoder::MoviePlayerDecoder(std::unique_ptr<State> state) : state_(std::move(state)) {}
// Defined here because unique_ptr needs the complete State to delete it.
MoviePlayerDecoder::~MoviePlayerDecoder() = default;

std::unique_ptr<MoviePlayerDecoder> MoviePlayerDecoder::open(const std::filesystem::path& path) {
  std::error_code ec;
  // With the error_code, a file-system error reads as false instead of throwing.
  if (!std::filesystem::is_regular_file(path, ec)) return nullptr;
  const FfmpegLibrary* const library = FfmpegLibrary::get();
  if (!library) return nullptr;
  const FfmpegLibrary& av = *library;
  av.av_log_set_level(AV_LOG_QUIET);  // a broken file is an answer (null), not console noise
  auto s = std::make_unique<State>(av);
  AVDictionary* options = nullptr;
  // Limits FFmpeg to local files, also for anything the container itself refers to.
  av.av_dict_set(&options, "protocol_whitelist", "file", 0);
  // The prefix keeps a path with a colon in it from being read as a protocol name.
  const std::string url = "file:" + path.string();
  const int opened = av.avformat_open_input(&s->format, url.c_str(), nullptr, &options);
  // FFmpeg leaves the options it did not use in the dictionary, so it is freed whether or not the
  // file opened.
  av.av_dict_free(&options);
  if (opened < 0) return nullptr;
  if (av.avformat_find_stream_info(s->format, nullptr) < 0) return nullptr;
  const AVCodec* decoder = nullptr;
  s->stream = av.av_find_best_stream(s->format, AVMEDIA_TYPE_VIDEO, -1, -1, &decoder, 0);
  if (s->stream < 0 || !decoder) return nullptr;
  const AVStream* stream = s->format->streams[s->stream];
  s->codec = av.avcodec_alloc_context3(decoder);
  if (!s->codec || av.avcodec_parameters_to_context(s->codec, stream->codecpar) < 0) return nullptr;
  s->codec->thread_count = 1;  // deterministic, and the game's frame is the budget
  if (av.avcodec_open2(s->codec, decoder, nullptr) < 0) return nullptr;
  // Checked before any picture buffer is sized: the largest one allowed takes 4096 x 4096 x 4
  // bytes, 64 MiB.
  if (s->codec->width <= 0 || s->codec->height <= 0 || s->codec->width > kMaxSide ||
      s->codec->height > kMaxSide)
    return nullptr;
  s->timeBase = av_q2d(stream->time_base);
  s->startTicks = stream->start_time == AV_NOPTS_VALUE ? 0 : stream->start_time;
  s->packet = av.av_packet_alloc();
  s->frame = av.av_frame_alloc();
  if (!s->packet || !s->frame) return nullptr;
  return std::unique_ptr<MoviePlayerDecoder>(new MoviePlayerDecoder(std::move(s)));
}

int MoviePlayerDecoder::width() const { return state_->codec->width; }
int MoviePlayerDecoder::height() const { return state_->codec->height; }

double MoviePlayerDecoder::duration() const {
  const AVStream* stream = state_->format->streams[state_->stream];
  // The stream's own length comes first, since the container's can include a longer sound track.
  // 128000 ticks of 1/12800 s make 10 s.
  if (stream->duration != AV_NOPTS_VALUE && stream->duration > 0) return double(stream->duration) * state_->timeBase;
  if (state_->format->duration != AV_NOPTS_VALUE && state_->format->duration > 0)
    return double(state_->format->duration) / AV_TIME_BASE;
  return 0;
}

double MoviePlayerDecoder::frameInterval() const {
  const AVStream* stream = state_->format->streams[state_->stream];
  const AVRational rate = stream->avg_frame_rate.num > 0 ? stream->avg_frame_rate : stream->r_frame_rate;
  // The interval is the rate turned over: 30000/1001 frames a second gives about 0.0334 s.
  return rate.num > 0 && rate.den > 0 ? av_q2d(av_inv_q(rate)) : kDefaultFrameInterval;
}

std::optional<MovieFrame> MoviePlayerDecoder::nextFrame() {
  State& s = *state_;
  const FfmpegLibrary& av = s.av;
  if (!s.decodeNext()) return std::nullopt;
  AVFrame& f = *s.frame;
  const int w = s.codec->width, h = s.codec->height;
  if (f.width != w || f.height != h) {  // a size change inside the stream: not ours to follow
    av.av_frame_unref(&f);
    s.done = true;
    return std::nullopt;
  }
  // The scaler is kept while the pixel format stays the same and is rebuilt if a frame arrives in
  // another one.
  s.scaler = av.sws_getCachedContext(s.scaler, w, h, static_cast<AVPixelFormat>(f.format), w, h, AV_PIX_FMT_RGBA,
                                  SWS_BILINEAR, nullptr, nullptr, nullptr);
  if (!s.scaler) {
    av.av_frame_unref(&f);
    s.done = true;
    return std::nullopt;
  }
  MovieFrame out;
  std::vector<uint8_t> rgba(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
  uint8_t* planes[4] = {rgba.data(), nullptr, nullptr, nullptr};
  // RGBA is packed in one plane without row padding: a picture 640 wide has rows of 2560 bytes.
  const int strides[4] = {w * 4, 0, 0, 0};
  av.sws_scale(s.scaler, f.data, f.linesize, 0, h, planes, strides);
  const int64_t ticks = f.best_effort_timestamp != AV_NOPTS_VALUE ? f.best_effort_timestamp : f.pts;
  // Times count from the stream's start: with a start of 1024 and a tick of 1/12800 s, tick 1536
  // is 0.04 s. A frame before the start, or one without a timestamp, gets 0 and is due at once.
  out.time = ticks == AV_NOPTS_VALUE ? 0.0 : std::max(0.0, double(ticks - s.startTicks) * s.timeBase);
  out.image = Image(w, h, std::move(rgba));
  av.av_frame_unref(&f);
  return out;
}

}  // namespace engine
