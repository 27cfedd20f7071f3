#pragma once

// Flags of the test-item editor: set by the forms that open it on one theme and document, they
// make its next first activation position it on CurTemaCode/CurTemaLevel and
// CurDocCode/CurDocLevel.
extern bool GotoCurTema;
extern bool GotoCurDoc;
