// Word pictures drawn from the same words in two languages were not translated, even where the two
// files differ (each language draws with its own face of the font). The word-picture generator
// writes the words of every picture into Language/word_pictures.txt; this check reads that list.

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/content_check.h"
#include "platform/assets.h"

namespace wr {

namespace fs = std::filesystem;

namespace {

constexpr const char* kManifest = "Resources/Language/word_pictures.txt";

std::vector<std::string> SplitFields(const std::string& line) {
  std::vector<std::string> out;
  std::string field;
  std::istringstream in(line);
  while (std::getline(in, field, '|')) out.push_back(field);
  if (!line.empty() && line.back() == '|') out.emplace_back();
  return out;
}

bool PictureExists(const fs::path& folder, const std::string& path) {
  std::error_code ec;
  return fs::is_regular_file(folder / (path + ".png"), ec) || fs::is_regular_file(folder / (path + ".svg"), ec);
}

// One line of the list: path|kind|words in each language folder, in the folders' order.
void CheckWordRow(const std::vector<std::string>& fields, const std::string& where, const std::set<std::string>& shared,
                  std::vector<std::string>& faults) {
  const std::vector<std::string>& langs = ContentCheck::LanguageFolders();
  if (fields.size() != langs.size() + 2) {
    faults.push_back(where + ": expected the path, the kind and the words of " + std::to_string(langs.size()) +
                     " languages, separated by '|'");
    return;
  }
  const std::string& path = fields[0];
  const fs::path base = fs::path(Assets::Root()) / "Resources" / "Language";
  bool anywhere = false;
  for (const std::string& lang : langs) anywhere = anywhere || PictureExists(base / lang, path);
  if (!anywhere) {
    faults.push_back(where + ": lists '" + path + "', which no language folder has (run tools/make_lang_pictures.sh)");
    return;
  }
  if (shared.count(path)) return;
  for (size_t j = 1; j < langs.size(); ++j) {
    for (size_t i = 0; i < j; ++i) {
      if (fields[2 + i] != fields[2 + j]) continue;
      faults.push_back("Resources/Language/" + langs[j] + "/" + path + ": drawn from the same words as the " + langs[i] +
                       " one (\"" + fields[2 + j] +
                       "\"; not translated? list it in Language/shared_pictures.txt if it is meant to be)");
      break;
    }
  }
}

void CheckWordPictures(std::vector<std::string>& faults) {
  std::ifstream in(fs::path(Assets::Root()) / kManifest);
  if (!in) return;  // no generated word pictures: the byte comparison still runs
  const std::set<std::string> shared = ContentCheck::SharedPictures();
  int number = 0;
  for (std::string line; std::getline(in, line);) {
    ++number;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line.front() == '#') continue;
    CheckWordRow(SplitFields(line), std::string(kManifest) + ": line " + std::to_string(number), shared, faults);
  }
}

const AutoRegisterContentCheck g_WordPictureCheck("word pictures", CheckWordPictures);

}  // namespace
}  // namespace wr
