// SPDX-License-Identifier: Apache-2.0
#include "player/pictures/PictureLoader.h"

#include <QCoreApplication>
#include <QImageReader>
#include <QRunnable>

namespace tavo::player::pictures {

namespace {

// The result for a request that cannot be shown: a null image, so readable() is false, with the
// name to print in its place and the request's area kept.
DecodedPicture unreadable(const PictureRequest& r) {
  DecodedPicture d;
  d.unreadableName = r.name;
  d.area = r.area;
  return d;
}

}  // namespace

// Only the header is read before the size check; planPicture then says which part to decode and at
// what size, so the reader clips and scales while decoding instead of afterwards.
DecodedPicture decodePicture(const PictureRequest& r) {
  if (r.path.isEmpty()) return unreadable(r);
  QImageReader reader(r.path);
  // A second bound on the decoder's own allocations, besides the pixel check below.
  reader.setAllocationLimit(kDecoderAllocationLimitMB);
  const QSize size = reader.size();
  // Width is widened to qint64 before multiplying, so large header values cannot overflow int; for
  // example, 9000 x 8000 gives 72,000,000 pixels, which is over the 64,000,000 limit, so the
  // picture comes back unreadable.
  if (!size.isValid() || size.isEmpty() || qint64(size.width()) * size.height() > kMaxPicturePixels)
    return unreadable(r);
  const PicturePlan plan = planPicture({size.width(), size.height()}, r.area, r.fit);
  // A plan with no pixels to decode is reported as unreadable rather than handed to the reader.
  if (plan.decoded.width <= 0 || plan.decoded.height <= 0) return unreadable(r);
  // The clip and the scaled size are set only when they differ from the full picture, so a picture
  // shown whole at its own size is read without either.
  if (plan.clip.width != size.width() || plan.clip.height != size.height())
    reader.setClipRect(QRect(plan.clip.left, plan.clip.top, plan.clip.width, plan.clip.height));
  if (plan.decoded.width != plan.clip.width || plan.decoded.height != plan.clip.height)
    reader.setScaledSize(QSize(plan.decoded.width, plan.decoded.height));
  QImage image;
  if (!reader.read(&image) || image.isNull()) return unreadable(r);
  // A decoder that ignored the requested size is scaled afterwards.
  if (image.size() != QSize(plan.decoded.width, plan.decoded.height))
    image = image.scaled(plan.decoded.width, plan.decoded.height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  // The formats the painter draws without converting.
  image.convertTo(image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
  DecodedPicture d;
  d.image = std::move(image);
  d.target = plan.target;
  d.area = r.area;
  return d;
}

// Worker threads that stay idle for 30 seconds are ended by the pool.
PictureLoader::PictureLoader(int threads, QObject* parent) : QObject(parent) {
  pool_.setMaxThreadCount(threads);
  pool_.setExpiryTimeout(30000);
}

// clear() drops queued requests, so only the decodes already running are waited for; the wait is
// needed because their lambdas capture this.
PictureLoader::~PictureLoader() {
  pool_.clear();
  pool_.waitForDone();
}

void PictureLoader::load(const PictureRequest& request, std::function<void(const DecodedPicture&)> done) {
  // The request and the callback are captured by value, because the worker runs after load has
  // returned.
  pool_.start([this, request, done = std::move(done)]() {
    DecodedPicture d = decodePicture(request);
    // Queued to this object: dropped with it when the loader is destroyed first.
    QMetaObject::invokeMethod(this, [done, d = std::move(d)]() { done(d); }, Qt::QueuedConnection);
  });
}

// Decodes that are already running still finish and deliver their results.
void PictureLoader::dropPending() { pool_.clear(); }

// Waiting on the pool only finishes the decoding; the queued MetaCall events that carry the
// results are then dispatched at once, so every done callback has run before this returns.
void PictureLoader::waitForDone() {
  pool_.waitForDone();
  QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
}

}  // namespace tavo::player::pictures

#include "common/PresentationPath.h"
#include "platform/QtText.h"

namespace tavo::player::pictures {

// With no presentation folder, the set folder itself is the boundary for resolveInside; a name
// that resolves outside it gives an empty QString, which decodePicture reports as unreadable.
QString setFilePath(const std::string& root, const std::string& setFolder, const std::string& name) {
  const std::optional<std::string> p = resolveInside(root.empty() ? setFolder : root, setFolder, name);
  return p ? platform::fromPath(*p) : QString();
}

// A folder with no '/' is returned whole, and a trailing slash gives an empty name: "sets/beach"
// gives "beach", while "sets/beach/" gives "".
std::string setName(const std::string& setFolder) {
  const std::size_t slash = setFolder.find_last_of('/');
  return slash == std::string::npos ? setFolder : setFolder.substr(slash + 1);
}

}  // namespace tavo::player::pictures
