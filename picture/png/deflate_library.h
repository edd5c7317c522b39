#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

// The deflate library behind the codec, chosen when building: ISA-L where Debian packages it
// (x86-64 Linux: its inflate and deflate are several times zlib's), zlib elsewhere (the Windows
// builds, where MinGW has no ISA-L). deflate_isal.cpp and deflate_zlib.cpp give the same
// interface; README.md says how the choice is made.

// The reflected CRC-32 of gzip and PNG, continued from `crc` (0 to start).
std::uint32_t crc32Of(std::uint32_t crc, const std::uint8_t* bytes, std::size_t length);
// The Adler-32 of zlib streams, continued from `adler` (1 to start).
std::uint32_t adler32Of(std::uint32_t adler, const std::uint8_t* bytes, std::size_t length);

// A zlib stream, its header and Adler-32 checked, inflated a step at a time.
class ZlibInflater {
public:
    ZlibInflater();
    ~ZlibInflater();
    ZlibInflater(const ZlibInflater&) = delete;
    ZlibInflater& operator=(const ZlibInflater&) = delete;

    struct Step {
        std::size_t read = 0;    // bytes of the input taken
        std::size_t written = 0; // bytes of the output filled
        bool ended = false;      // the stream's end, its check included, was reached
        bool damaged = false;    // the stream is corrupt from here on
    };
    // Inflates from `input` into `output` as far as one call of the library goes.
    Step inflate(std::span<const std::uint8_t> input, std::span<std::uint8_t> output);

    // The memory an inflater takes, for budgeting.
    static std::size_t footprint();

private:
    struct State;
    std::unique_ptr<State> state_;
};

// Output that grows as a compressor fills it.
class GrowingOutput {
public:
    explicit GrowingOutput(std::size_t initialBytes)
        : bytes_(initialBytes + kSlack) {}

    // Free room of at least kSlack bytes after what is written.
    std::span<std::uint8_t> room() {
        if (bytes_.size() - written_ < kSlack)
            bytes_.resize(std::max(bytes_.size() * 2, written_ + kSlack));
        return std::span(bytes_).subspan(written_);
    }
    void commit(std::size_t length) { written_ += length; }
    std::vector<std::uint8_t> take() {
        bytes_.resize(written_);
        return std::move(bytes_);
    }

private:
    static constexpr std::size_t kSlack = std::size_t(64) << 10;

    std::vector<std::uint8_t> bytes_;
    std::size_t written_ = 0;
};

// Raw deflate data (no zlib header or check) at a fast level, for one band of rows.
class RawDeflater {
public:
    RawDeflater();
    ~RawDeflater();
    RawDeflater(const RawDeflater&) = delete;
    RawDeflater& operator=(const RawDeflater&) = delete;

    enum class Flush {
        None,  // more input follows
        Sync,  // end on a byte boundary, so that another stream's data can follow
        Final, // end with the final block
    };
    // Deflates all of `input` into `output`, ending as `flush` says.
    void deflate(std::span<const std::uint8_t> input, Flush flush, GrowingOutput& output);

private:
    struct Stream;
    std::unique_ptr<Stream> stream_;
};
