#pragma once
// The print layer that draws in inches. Declared here so the surface can hand it to its
// objects; the print layer itself lives in platform/.
namespace orv {
class TBaseReport;
} // namespace orv
