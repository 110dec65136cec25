/*
 * gdiprobe: prints the rectangles of GDI regions, to make reference data.
 *
 * Reads one call per line from stdin and writes "<call> : <rects>" to stdout,
 * where <rects> is the space-separated list of half-open l,t,r,b rectangles
 * that GetRegionData returns, or "empty". Lines that are blank or start with
 * '#' are copied unchanged. Calls:
 *   rect L T R B              CreateRectRgn
 *   ellipse L T R B           CreateEllipticRgn
 *   roundrect L T R B CW CH   CreateRoundRectRgn
 *   polygon x1 y1 ... xn yn   CreatePolygonRgn with ALTERNATE fill
 *   winding x1 y1 ... xn yn   CreatePolygonRgn with WINDING fill
 * With --poison, each call is first made moved 20000 to the right, to expose
 * rows that the region code leaves unwritten (they then lie outside the box).
 *
 * This program is only a tool for generating test data on a Windows
 * implementation; it is not part of the program's build.
 */
#include <windows.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#define MAX_ARGS 256

static void printRegion(HRGN rgn)
{
    DWORD size = GetRegionData(rgn, 0, NULL);
    RGNDATA *data = (RGNDATA *)malloc(size);
    if (!data || GetRegionData(rgn, size, data) != size) {
        printf("error");
        free(data);
        return;
    }
    const RECT *rects = (const RECT *)data->Buffer;
    if (data->rdh.nCount == 0)
        printf("empty");
    for (DWORD i = 0; i < data->rdh.nCount; ++i)
        printf("%s%ld,%ld,%ld,%ld", i ? " " : "", rects[i].left, rects[i].top,
               rects[i].right, rects[i].bottom);
    free(data);
}

static HRGN makeRegion(const char *name, const int *a, int n)
{
    if (!strcmp(name, "rect") && n == 4)
        return CreateRectRgn(a[0], a[1], a[2], a[3]);
    if (!strcmp(name, "ellipse") && n == 4)
        return CreateEllipticRgn(a[0], a[1], a[2], a[3]);
    if (!strcmp(name, "roundrect") && n == 6)
        return CreateRoundRectRgn(a[0], a[1], a[2], a[3], a[4], a[5]);
    if ((!strcmp(name, "polygon") || !strcmp(name, "winding")) && n >= 2 && n % 2 == 0) {
        POINT pts[MAX_ARGS / 2];
        for (int i = 0; i < n / 2; ++i) {
            pts[i].x = a[2 * i];
            pts[i].y = a[2 * i + 1];
        }
        return CreatePolygonRgn(pts, n / 2, name[0] == 'p' ? ALTERNATE : WINDING);
    }
    return NULL;
}

/* Makes the same call moved far to the right and thrown away, so that memory
 * the next call reads without writing first holds spans far outside its box. */
static void poison(const char *name, const int *args, int n)
{
    /* Every even argument is an x coordinate, except a round rect's corner size. */
    int xCount = !strcmp(name, "roundrect") ? 4 : n;
    int moved[MAX_ARGS];
    for (int i = 0; i < n; ++i)
        moved[i] = args[i] + (i % 2 == 0 && i < xCount ? 20000 : 0);
    HRGN rgn = makeRegion(name, moved, n);
    if (rgn)
        DeleteObject(rgn);
}

int main(int argc, char **argv)
{
    int poisonFirst = argc > 1 && !strcmp(argv[1], "--poison");
    char line[4096];
    while (fgets(line, sizeof line, stdin)) {
        line[strcspn(line, "\r\n")] = 0;
        if (line[0] == 0 || line[0] == '#') {
            printf("%s\n", line);
            continue;
        }
        char name[32];
        int consumed = 0;
        if (sscanf(line, "%31s%n", name, &consumed) != 1)
            continue;
        int args[MAX_ARGS];
        int n = 0;
        const char *p = line + consumed;
        int value, used;
        while (n < MAX_ARGS && sscanf(p, "%d%n", &value, &used) == 1) {
            args[n++] = value;
            p += used;
        }
        printf("%s", name);
        for (int i = 0; i < n; ++i)
            printf(" %d", args[i]);
        printf(" : ");
        if (poisonFirst)
            poison(name, args, n);
        HRGN rgn = makeRegion(name, args, n);
        if (rgn) {
            printRegion(rgn);
            DeleteObject(rgn);
        } else {
            printf("error");
        }
        printf("\n");
    }
    return 0;
}
