#include "engine/picture.h"

namespace engine {

PictureBook& PictureBook::of(Context& context) {
  if (auto* book = context.service<PictureBook>()) return *book;
  return context.install(std::make_unique<PictureBook>());
}

PictureBook::PictureBook() {
  add("white", {8, 8}, [](art::Image& img) { art::fill_all(img, art::Paint::solid({1, 1, 1, 1})); });
  add("spot", {64, 64}, [](art::Image& img) { art::soft_spot(img, {1, 1, 1, 1}); });
}

void PictureBook::add(std::string name, Vec2 size, Recipe recipe, Insets border) {
  entries_[std::move(name)] = Entry{size, border, std::move(recipe), next_version_++};
}

bool PictureBook::has(std::string_view name) const { return entries_.find(name) != entries_.end(); }

const PictureBook::Entry* PictureBook::find(std::string_view name) const {
  auto it = entries_.find(name.empty() ? std::string_view("white") : name);
  return it == entries_.end() ? nullptr : &it->second;
}

Vec2 PictureBook::size_of(const Picture& picture) const {
  if (!picture.whole()) return picture.region.size();
  const Entry* e = find(picture.name);
  return e ? e->size : Vec2{};
}

}  // namespace engine
