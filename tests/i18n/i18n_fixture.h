// A fresh context whose assets folder is a temporary one that a test fills with a table.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/context.h"
#include "engine/object.h"

// Gives each test its own temporary folder and an engine context that reads its assets from there.
// Call write_table first, then start, then add: add goes through the context that start creates,
// and context is null until then.
struct I18nWorld {
  std::filesystem::path root;
  std::unique_ptr<engine::Context> context;

  I18nWorld() {
    char pattern[] = "/tmp/splitfire-i18n-XXXXXX";
    root = mkdtemp(pattern);
    std::filesystem::create_directories(root / "assets" / "Xml");
  }
  ~I18nWorld() {
    // The context goes while its folders still exist; left to the member's own destructor, it
    // would outlive them.
    context.reset();
    std::filesystem::remove_all(root);
  }

  void write_table(const std::string& xml) const {
    std::ofstream(root / "assets" / "Xml" / "文本表.xml", std::ios::binary) << xml;
  }

  engine::Context& start(const std::string& language) {
    engine::ContextConfig config;
    config.data_folder = root / "data";
    config.asset_roots = {root / "assets"};
    config.language = language;
    context = std::make_unique<engine::Context>(config);
    return *context;
  }

  template <class T, class... Args>
  T& add(Args&&... args) {
    return context->scene().create("Text").add_component<T>(std::forward<Args>(args)...);
  }
};
