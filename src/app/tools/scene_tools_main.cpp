// Authoring operations on a scene file, run by hand while a scene is built:
//   academy-scenetools reset-position SCENE (--all | OBJECT...)
//   academy-scenetools reset-rotate SCENE OBJECT...
//   academy-scenetools reset-scale SCENE OBJECT...
//   academy-scenetools waypoints SCENE --max-space D POINT...
//   academy-scenetools clear SCENE POINT...
//   academy-scenetools check-selectable SCENE
//   academy-scenetools remove-selectable SCENE
// Objects are paths of names from the scene's root objects. The file is written back only when it changed.
#include <CLI/CLI.hpp>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "app/tools/SceneTools.h"
#include "engine/Log.h"

int main(int argc, char** argv) {
  CLI::App app{"Scene tools"};
  app.require_subcommand(1);
  std::string scenePath;
  std::vector<std::string> objects;
  bool all = false;
  float maxSpace = 0;
  auto command = [&](const char* name, const char* what, bool withObjects) {
    CLI::App* sub = app.add_subcommand(name, what);
    sub->add_option("scene", scenePath, "Scene file")->required();
    if (withObjects) sub->add_option("objects", objects, "Object paths");
    return sub;
  };
  CLI::App* resetPosition = command("reset-position", "Round local positions to 2 decimals", true);
  resetPosition->add_flag("--all", all, "Every object of the scene");
  CLI::App* resetRotate = command("reset-rotate", "Round x and z angles to whole degrees, set y to 90", true);
  CLI::App* resetScale = command("reset-scale", "Round local scales to 2 decimals", true);
  CLI::App* waypoints = command("waypoints", "Fill the legs of a way-point chain with points", true);
  waypoints->add_option("--max-space", maxSpace, "Largest gap between two points")->required();
  CLI::App* clear = command("clear", "Remove every child of the chain's points", true);
  CLI::App* checkSelectable = command("check-selectable", "Mark every path point selectable", false);
  CLI::App* removeSelectable = command("remove-selectable", "Remove the path points' selectable marks", false);
  CLI11_PARSE(app, argc, argv);

  std::ifstream in(scenePath, std::ios::binary);
  if (!in) {
    engine::LogError("Scene file cannot be read: {}", scenePath);
    return 2;
  }
  std::ostringstream text;
  text << in.rdbuf();
  in.close();
  engine::Json scene = engine::Json::parse(text.str(), nullptr, false);
  if (scene.is_discarded() || !scene.is_object()) {
    engine::LogError("Scene file {} is not a scene", scenePath);
    return 2;
  }
  const engine::Json before = scene;
  if (resetPosition->parsed()) scene_tools::ResetPosition(scene, all, objects);
  if (resetRotate->parsed()) scene_tools::ResetRotate(scene, objects);
  if (resetScale->parsed()) scene_tools::ResetScale(scene, objects);
  if (waypoints->parsed()) scene_tools::GenerateWayPoints(scene, objects, maxSpace);
  if (clear->parsed()) scene_tools::ClearWayPoints(scene, objects);
  if (checkSelectable->parsed()) scene_tools::CheckSelectable(scene);
  if (removeSelectable->parsed()) scene_tools::RemoveSelectable(scene);
  if (scene == before) {
    std::printf("%s unchanged\n", scenePath.c_str());
    return 0;
  }
  std::ofstream out(scenePath, std::ios::binary | std::ios::trunc);
  out << scene.dump(1) << "\n";
  if (!out.flush()) {
    engine::LogError("Scene file cannot be written: {}", scenePath);
    return 2;
  }
  std::printf("wrote %s\n", scenePath.c_str());
  return 0;
}
