/*
 * Resolves a bundle request either at once from the cache or later from a web download. The
 * constructor picks the path; on the download path nothing here runs in the background, and the
 * work after the transfer happens inside whichever query first finds it over. That is why the
 * const queries change mutable state. Each counted download is matched by one decrement in
 * Complete, which keeps the cache from being cleared meanwhile.
 */
#include "engine/bundles/asset_bundle_request.h"

#include <array>
#include <vector>

#include "engine/bundles/caching.h"
#include "engine/web/web_request.h"

namespace engine {

namespace {

// The IEEE polynomial in bit-reversed form, which is why the code below shifts right and tests the
// lowest bit.
constexpr std::uint32_t kCrcPolynomial = 0xEDB88320u;

std::array<std::uint32_t, 256> MakeCrcTable() {
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t n = 0; n < table.size(); ++n) {
        std::uint32_t c = n;
        for (int bit = 0; bit < 8; ++bit) c = (c & 1u) ? kCrcPolynomial ^ (c >> 1) : c >> 1;
        table[n] = c;
    }
    return table;
}

}  // namespace

// Handles one byte per step through the table, built on the first call. Empty input gives 0, as
// the initial and final inversions cancel out.
std::uint32_t Crc32(const std::uint8_t* data, std::size_t size) noexcept {
    static const std::array<std::uint32_t, 256> table = MakeCrcTable();
    std::uint32_t c = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < size; ++i) c = table[(c ^ data[i]) & 0xFFu] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

std::unique_ptr<AssetBundleRequest> AssetBundleRequest::GetAssetBundle(std::string url, int version,
                                                                       std::uint32_t crc) {
    return std::make_unique<AssetBundleRequest>(std::move(url), version, crc);
}

AssetBundleRequest::AssetBundleRequest(std::string url_, int version_, std::uint32_t crc_)
    : url(std::move(url_)), version(version_), crc(crc_) {
    // A cached entry is not checked against `crc` again, and the request is already done when the
    // constructor returns.
    if (const std::vector<std::uint8_t>* cached = Caching::Find(url, version)) {
        fromCache = true;
        std::string why;
        bundle = AssetBundle::LoadFromMemory(std::span<const std::uint8_t>(*cached), &why);
        done = true;
        if (!bundle) failure = why;
        return;
    }
    download = WebRequest::Get(url);
    Caching::RequestStarted();
    isCounted = true;
    download->Send();
}

AssetBundleRequest::~AssetBundleRequest() {
    Release();
}

bool AssetBundleRequest::isDone() const {
    if (!done && download && download->isDone()) Finish();
    return done;
}

float AssetBundleRequest::progress() const {
    if (isDone()) return 1;
    return download ? download->downloadProgress() : 0;
}

const std::string& AssetBundleRequest::error() const {
    (void)isDone();
    return failure;
}

std::shared_ptr<AssetBundle> AssetBundleRequest::assetBundle() const {
    return isDone() ? bundle : nullptr;
}

// A transfer that has ended but was not yet noticed by a query is aborted as well. Once done, only
// the download is dropped; the bundle and error text stay.
void AssetBundleRequest::Release() {
    if (!done && download) {
        download->Abort();
        Complete("Request aborted");
    }
    download.reset();
}

void AssetBundleRequest::Finish() const {
    if (!download->error().empty()) return Complete(download->error());
    const auto data = download->data();
    std::vector<std::uint8_t> bytes(data.size());
    for (std::size_t i = 0; i < data.size(); ++i) bytes[i] = static_cast<std::uint8_t>(data[i]);
    if (crc != 0 && Crc32(bytes.data(), bytes.size()) != crc) return Complete(std::string(kCrcMismatch));

    std::string why;
    bundle = AssetBundle::LoadFromMemory(std::span<const std::uint8_t>(bytes), &why);
    if (!bundle) return Complete(why);
    // Storing comes after parsing, so data that is not a bundle never enters the cache from here.
    // If it does not fit, the parsed bundle is given up too.
    if (!Caching::Store(url, version, std::move(bytes))) {
        bundle.reset();
        return Complete(std::string(kCacheFull));
    }
    Complete("");
}

void AssetBundleRequest::Complete(std::string text) const {
    failure = std::move(text);
    done = true;
    if (isCounted) {
        Caching::RequestEnded();
        isCounted = false;
    }
}

}  // namespace engine
