#pragma once
// Every PowerShell script the program runs, each with the arguments it is
// passed with, so that they can be checked and run outside Windows.
#include <string>
#include <vector>

namespace tarnel::inspect {

struct PowershellScript {
  std::string name;
  std::vector<std::string> args;  // the script is the last
};

std::vector<PowershellScript> powershell_scripts();

}  // namespace tarnel::inspect
