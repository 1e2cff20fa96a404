#pragma once
// FFmpeg's decoding libraries, opened on first use rather than linked: they and what they pull
// in are over a hundred shared objects, and loading them at process start would cost every
// launch tens of milliseconds for a movie that plays only on the first one.
//
// The functions the movie decoder calls are members named after FFmpeg's own and typed from
// its headers, so a call reads as it would against the linked library. The libraries are
// opened by the major versions of the headers we build with, once per process, from any
// thread; they stay open until the process ends.

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libswscale/swscale.h>
}

namespace engine {

// library, function
#define BSK_FFMPEG_FUNCTIONS(X)            \
  X(avutil, av_log_set_level)              \
  X(avutil, av_dict_set)                   \
  X(avutil, av_dict_free)                  \
  X(avutil, av_frame_alloc)                \
  X(avutil, av_frame_free)                 \
  X(avutil, av_frame_unref)                \
  X(swscale, sws_getCachedContext)         \
  X(swscale, sws_scale)                    \
  X(swscale, sws_freeContext)              \
  X(avcodec, avcodec_alloc_context3)       \
  X(avcodec, avcodec_free_context)         \
  X(avcodec, avcodec_parameters_to_context) \
  X(avcodec, avcodec_open2)                \
  X(avcodec, avcodec_send_packet)          \
  X(avcodec, avcodec_receive_frame)        \
  X(avcodec, av_packet_alloc)              \
  X(avcodec, av_packet_free)               \
  X(avcodec, av_packet_unref)              \
  X(avformat, avformat_open_input)         \
  X(avformat, avformat_find_stream_info)   \
  X(avformat, avformat_close_input)        \
  X(avformat, av_find_best_stream)         \
  X(avformat, av_read_frame)

class FfmpegLibrary {
 public:
  // The loaded functions; null when a library or one of its functions is missing, which the
  // decoder treats like a file it cannot play. Asks the loader once per process.
  static const FfmpegLibrary* get();

#define BSK_FFMPEG_MEMBER(library, function) decltype(&::function) function = nullptr;
  BSK_FFMPEG_FUNCTIONS(BSK_FFMPEG_MEMBER)
#undef BSK_FFMPEG_MEMBER

 private:
  FfmpegLibrary() = default;
  bool load();
};

}  // namespace engine
