#pragma once
// The page's query string as the program's command line, for the browser build.
//
//   ?scene=3.1.DonutGamePlayScene&params=6,100,120,1&seed=5&autoplay&set=Coins=500&print-store
//
// Each name=value pair becomes "--name value", a bare name (or "name=" with nothing after it)
// the flag "--name" (autoplay and print-store take no value); pairs keep their order, so set= repeats as --set does. Names and values are
// percent-decoded, '+' reads as a space. Only the options that make sense in a page are taken:
// scene, params, seed, autoplay, autoplay-pace, ads, set, print-store; the others (a file, a
// window or a time limit) are refused with a one-line reason. What the arguments mean is
// command_line.h's to check.
#include <string>
#include <string_view>
#include <vector>

namespace snack {

struct QueryArguments {
  std::vector<std::string> args;  // as they follow the program name
  std::string error;              // one line; set when a name is not taken in the browser
};

// The arguments of a query string, with or without its leading '?'.
QueryArguments argumentsFromQuery(std::string_view query);

}  // namespace snack
