#pragma once

// Writes one-page PDF documents. Each thread has its own document in the making.
//
// Page units are millimetres, from the lower-left corner, with y growing upward. Font sizes are
// points, angles are degrees, and colour components run from 0 to 255. Pens, brushes and fonts go
// by numbers of the caller's choice, which hold for the whole page. Calls made without a page do
// nothing. Unnamed parameters are reserved.

// Starts a document and drops one that was never saved. The file is untouched until plumeSavePDF.
void plumeCreatePDF(const char16_t* path, int);
void plumeAddPage2(int dpi, double width, double height, int);
// Ends the document. The file gets all of it or stays as it was; in the second case this throws
// std::runtime_error with the path and the reason.
void plumeSavePDF();

// Brackets a block of drawing whose coordinates count from (x, y).
void plumeVIStart(double x, double y);
void plumeVIStop();

// Lines are solid in every style.
void plumeVICreatePen(int number, double width, int style, int red, int green, int blue, int alpha);
void plumeVIUsePen(int number);
void plumeVICreateBrush(int number, int red, int green, int blue, int alpha);
void plumeVIUseBrush(int number);
// The face is the system's sans-serif one. Style 2 is bold.
void plumeVICreateFont(int number, int, int style, double size);
void plumeVIUseFont(int number);

// Filled with the brush, then outlined with the pen. `coordinates` holds `count` x, y pairs.
void plumeVIAddRectangle(double left, double bottom, double width, double height);
void plumeVIAddEllipse(double centreX, double centreY, double width, double height, double);
void plumeVIAddPolygon(int count, const double* coordinates);

// Drawn with the pen alone. A positive sweep runs counter-clockwise.
void plumeVIAddArc(double centreX, double centreY, double radius, double start, double sweep);
void plumeVIAddPolyline(int count, const double* coordinates);
void plumeVIAddCounturPolyline(int count, const double* coordinates);

// One line in the brush's colour; (x, y) is the left end of its baseline.
void plumeVIAddText(double x, double y, double, const char16_t* text, double, double);

// Fits a PNG or JPEG picture into the box, centred and undistorted, as SVG does. The file is read
// during the call. One that is missing or holds no such picture draws nothing.
void plumeAddRasterImg(double left, double bottom, const char16_t* path, double width,
                       double height);
