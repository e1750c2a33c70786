/*
 * Builds the program's texts from shared pieces: the version line starts with the window title,
 * the usage line names the application id.
 */
#include "app/identity.h"

#include "data/catalog.h"
#include "data/family_index.h"
#include "lib/version.h"

namespace qd {

std::string window_title() {
  std::string title = kProductName;
  if (const IndexModel* model = find_index_model(family_index(), ms::kModelId)) {
    title += " ";
    title += model->display;
  }
  return title;
}

std::string app_id() { return "quorlen-materials-science"; }

// Takes the first model's id without a check, so the model table must not be empty.
std::string version_text() {
  return window_title() + " " + kProgramVersion + " (model " + model_table()[0].id + ")\n";
}

std::string usage_text() {
  return "usage: " + app_id() +
         " [--open <model>/<capability>] [--theme dark|light] [--ask \"question\" [--reply <file>]] | --selftest | "
         "--version\n";
}

}  // namespace qd
