#pragma once
// A rectangle of an SVG picture as a document of its own, so that a picture too large for one
// texture can be rasterized in tiles, each only when it shows.
//
// Design note. The rasterizer draws a document's viewBox onto a picture of its width and height.
// A tile of the picture drawn at W x H pixels is the same document with its <svg> start tag
// saying: show the part of the viewBox under these pixels, at their size. Everything else is
// kept byte for byte, so the tile's pixels are the whole picture's. Lengths that resolve against
// the viewport (percentages outside gradients, gradients in userSpaceOnUse) would change with it:
// such a document is not cut (croppable() says so) and is drawn as one texture.
#include <string>
#include <string_view>

namespace snack {

class SvgCrop {
 public:
  // Whether the tiles of document show what the whole picture shows.
  static bool croppable(std::string_view document);
  // Into out, the document showing the pixels x..x+w, y..y+h of document's picture drawn at
  // pictureWidth x pictureHeight, as a picture of w x h pixels. False when the document has no
  // readable <svg> start tag or no size.
  static bool crop(std::string_view document, int pictureWidth, int pictureHeight, int x, int y, int w, int h,
                   std::string& out);
};

}  // namespace snack
