// SPDX-License-Identifier: Apache-2.0
#pragma once
// The items of a TQxScroller, in band order. The scroller owns its collection
// and the collection owns its items. A collection without a scroller (made to
// be assigned to one) renders no text images: its items have no height yet.
// Adding or removing items does not repaint the scroller by itself.
//
// A long list of items that share their look (the lines of a ticker text
// with their bullets) need not be made at once: setLazyItems puts `count`
// items after the added ones that are made, and given their content by a
// fill function, only when they are first needed (measured, drawn, hit or
// read ahead), and dropped again once they have long left the band. Their
// indexes, Count and Items work as for added items.

#include <QtGlobal>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

namespace tavo::ticker {

class TQxScroller;
class TScrollerItem;

class TScrollerCollection {
 public:
  explicit TScrollerCollection(TQxScroller* owner = nullptr);
  ~TScrollerCollection();
  TScrollerCollection(const TScrollerCollection&) = delete;
  TScrollerCollection& operator=(const TScrollerCollection&) = delete;

  // Appends a new item (background: the scroller's colour) and returns it.
  TScrollerItem* Add();
  // The item at a zero-based index; nullptr outside 0 .. Count-1.
  TScrollerItem* Items(int index) const;
  int Count() const { return static_cast<int>(items_.size()) + lazyCount_; }
  void Clear();
  // Replaces the items by copies of the source's, made with TScrollerItem::Assign
  // (so Margin and Hint of the copies keep their defaults).
  void Assign(const TScrollerCollection& source);
  TQxScroller* GetOwner() const { return owner_; }

  // ---- items made when needed ------------------------------------------------
  // Gives the item its content; `lazyIndex` counts from 0 at the first lazy item.
  using FillItem = std::function<void(int lazyIndex, TScrollerItem& item)>;
  // `count` lazy items after the added ones (replacing any there were).
  void SetLazyItems(int count, FillItem fill);
  // The lazy items made so far are dropped and made again from the fill when
  // next needed: after a change of what the fill gives (font, colours, bullet).
  void RefillLazyItems();
  int AddedCount() const { return static_cast<int>(items_.size()); }
  int LazyCount() const { return lazyCount_; }
  // The lazy items made and kept now, and how many were made since they were set.
  int MadeLazyCount() const { return static_cast<int>(lazy_.size()); }
  quint64 LazyItemsFilled() const { return lazyFilled_; }
  // Made lazy items kept at most; beyond it the least recently used half goes.
  static constexpr int kLazyItemsKept = 512;

 private:
  friend class TScrollerItem;
  friend class TQxScroller;
  void itemChanged(TScrollerItem* item);
  int itemHeight() const;
  qreal pixelRatio() const;
  // Every text item takes the scroller's client height (text widths stay).
  void adoptItemHeight();
  // Every text image is dropped, to be rendered again (at a new pixel ratio).
  void releaseTextImages();
  // The budget of rendered text images.
  void imageRendered(const TScrollerItem* item, qsizetype bytes);
  void imageReleased(qsizetype bytes);
  void imageUsed(const TScrollerItem* item);
  TScrollerItem* lazyItem(int index) const;
  void dropLazyItems();
  template <typename Fn>
  void forEachItem(Fn&& fn) const {
    for (const auto& item : items_) fn(item.get());
    for (const auto& [index, entry] : lazy_) fn(entry.item.get());
  }

  TQxScroller* owner_;
  std::vector<std::unique_ptr<TScrollerItem>> items_;
  struct LazyEntry {
    std::unique_ptr<TScrollerItem> item;
    quint64 lastUse = 0;
  };
  int lazyCount_ = 0;
  FillItem fill_;
  mutable std::unordered_map<int, LazyEntry> lazy_;
  mutable quint64 lazyClock_ = 0;
  mutable quint64 lazyFilled_ = 0;
  mutable bool filling_ = false;  // a lazy item is being filled: its changes tell nobody
  qsizetype renderedBytes_ = 0;
  quint64 useClock_ = 0;

 public:
  // Rendered text images are kept up to this many bytes (many screens of a
  // 1920-pixel band); beyond it the least recently drawn ones are released.
  static constexpr qsizetype kImageBudgetBytes = 24 * 1024 * 1024;
  qsizetype RenderedImageBytes() const { return renderedBytes_; }
};

}  // namespace tavo::ticker
