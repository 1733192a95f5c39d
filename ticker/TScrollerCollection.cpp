// SPDX-License-Identifier: Apache-2.0
#include "ticker/TScrollerCollection.h"

#include "ticker/TQxScroller.h"
#include "ticker/TScrollerItem.h"

#include <algorithm>

namespace tavo::ticker {

// Holds a scroller's items. Added items live in an owned vector; after them come lazy items, which
// the fill function makes on their first request. Lazy items are kept in a map keyed by band index
// and trimmed once it reaches kLazyItemsKept. Items call back through the private hooks to report
// changes, read the scroller's height and pixel ratio, and book the bytes of their rendered text
// images. The collection keeps those bytes within kImageBudgetBytes by releasing the least
// recently drawn images. The owner, when there is one, is told of adds, clears and changes to the
// lazy set.
TScrollerCollection::TScrollerCollection(TQxScroller* owner) : owner_(owner) {}

TScrollerCollection::~TScrollerCollection() = default;

TScrollerItem* TScrollerCollection::Add() {
  const QColor background = owner_ ? owner_->Color() : QColor(Qt::black);
  // Lazy items come after the added ones: their indexes move on by one.
  if (!lazy_.empty()) dropLazyItems();
  // The new item's index is AddedCount before the push, so the first added item gets 0.
  items_.push_back(std::unique_ptr<TScrollerItem>(new TScrollerItem(this, AddedCount(), background)));
  TScrollerItem* item = items_.back().get();
  if (owner_) owner_->itemAdded(item);
  return item;
}

TScrollerItem* TScrollerCollection::Items(int index) const {
  // One bounds check covers both kinds: indexes below AddedCount read the vector, and the rest up
  // to Count-1 come from the lazy map.
  if (index < 0 || index >= Count()) return nullptr;
  if (index < AddedCount()) return items_[static_cast<std::size_t>(index)].get();
  return lazyItem(index);
}

TScrollerItem* TScrollerCollection::lazyItem(int index) const {
  const auto found = lazy_.find(index);
  if (found != lazy_.end()) {
    // Each lookup stamps the entry from lazyClock_, which only grows, so a larger stamp means a
    // more recent use.
    found->second.lastUse = ++lazyClock_;
    return found->second.item.get();
  }
  if (static_cast<int>(lazy_.size()) >= kLazyItemsKept) {
    // The least recently used half goes: the items of the frames being drawn
    // are the most recent ones and stay.
    std::vector<std::pair<quint64, int>> uses;
    uses.reserve(lazy_.size());
    for (const auto& [i, entry] : lazy_) uses.emplace_back(entry.lastUse, i);
    std::sort(uses.begin(), uses.end());
    // The pairs sort by stamp, then by index. At 512 kept, the 256 oldest go, and the new item is
    // added after the trim, leaving 257.
    for (std::size_t k = 0; k < uses.size() / 2; ++k) {
      const auto gone = lazy_.find(uses[k].second);
      // The image is released before the entry is erased, so its bytes leave renderedBytes_ while
      // the item still exists.
      gone->second.item->releaseTextImage();
      lazy_.erase(gone);
    }
  }
  const QColor background = owner_ ? owner_->Color() : QColor(Qt::black);
  // The item needs a non-const back pointer for its change and budget calls, while lazyItem is
  // const because Items is.
  auto item = std::unique_ptr<TScrollerItem>(new TScrollerItem(const_cast<TScrollerCollection*>(this), index, background));
  if (fill_) {
    filling_ = true;
    // The fill counts from the first lazy item: with 3 added items, band index 5 is lazy index 2.
    // filling_ keeps the fill's property changes from reaching the owner.
    fill_(index - AddedCount(), *item);
    filling_ = false;
  }
  // This counts every make, including remakes after a drop or a trim.
  ++lazyFilled_;
  TScrollerItem* made = item.get();
  lazy_.emplace(index, LazyEntry{std::move(item), ++lazyClock_});
  return made;
}

void TScrollerCollection::dropLazyItems() {
  for (const auto& [index, entry] : lazy_) entry.item->releaseTextImage();
  lazy_.clear();
}

void TScrollerCollection::SetLazyItems(int count, FillItem fill) {
  dropLazyItems();
  // A negative count is taken as 0.
  lazyCount_ = std::max(count, 0);
  fill_ = std::move(fill);
  lazyFilled_ = 0;
  if (owner_) owner_->lazyItemsChanged();
}

void TScrollerCollection::RefillLazyItems() {
  dropLazyItems();
  if (owner_) owner_->lazyItemsChanged();
}

void TScrollerCollection::Clear() {
  items_.clear();
  lazy_.clear();
  lazyCount_ = 0;
  fill_ = nullptr;
  // Destroying the items does not release their images through the budget, so the byte count is
  // reset here directly.
  renderedBytes_ = 0;
  if (owner_) owner_->itemsCleared();
}

void TScrollerCollection::Assign(const TScrollerCollection& source) {
  // Without this guard, Clear would empty the source before it is copied.
  if (&source == this) return;
  Clear();
  for (const auto& item : source.items_) Add()->Assign(*item);
  // The copy shares the source's fill function; lazy items are not copied but made again from it
  // when needed.
  if (source.lazyCount_ > 0) SetLazyItems(source.lazyCount_, source.fill_);
}

void TScrollerCollection::itemChanged(TScrollerItem* item) {
  if (owner_ && !filling_) owner_->itemChanged(item);
}

// Without an owner the height is 0, so text items render no image.
int TScrollerCollection::itemHeight() const { return owner_ ? owner_->ClientHeight() : 0; }

qreal TScrollerCollection::pixelRatio() const { return owner_ ? owner_->framePixelRatio() : 1.0; }

void TScrollerCollection::releaseTextImages() {
  forEachItem([](TScrollerItem* item) { item->releaseTextImage(); });
}

void TScrollerCollection::adoptItemHeight() {
  const int height = itemHeight();
  forEachItem([height](TScrollerItem* item) {
    if (item->UseTextImage()) item->adoptHeight(height);
  });
}

// useClock_ is separate from lazyClock_: it orders images by draw time for the image budget.
void TScrollerCollection::imageUsed(const TScrollerItem* item) { item->lastUse_ = ++useClock_; }

void TScrollerCollection::imageReleased(qsizetype bytes) { renderedBytes_ -= bytes; }

void TScrollerCollection::imageRendered(const TScrollerItem* item, qsizetype bytes) {
  renderedBytes_ += bytes;
  imageUsed(item);
  if (renderedBytes_ <= kImageBudgetBytes) return;
  // Release the least recently drawn images until half the budget is used;
  // the ones of the pass being drawn are the most recent and stay.
  std::vector<const TScrollerItem*> rendered;
  forEachItem([&](const TScrollerItem* i) {
    // The image just rendered is left out, so it survives the trim even if it alone is over the
    // budget.
    if (i->HasRenderedTextImage() && i != item) rendered.push_back(i);
  });
  std::sort(rendered.begin(), rendered.end(),
            [](const TScrollerItem* a, const TScrollerItem* b) { return a->lastUse_ < b->lastUse_; });
  for (const TScrollerItem* i : rendered) {
    // Releasing stops at half the budget: once 24 MiB is passed, images go until at most 12 MiB
    // remain, or until none but the new one is left.
    if (renderedBytes_ <= kImageBudgetBytes / 2) break;
    i->releaseTextImage();
  }
}

}  // namespace tavo::ticker
