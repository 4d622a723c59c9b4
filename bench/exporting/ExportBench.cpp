// The list export of large projects: CSV and .xlsx of every column, against writing the same
// cells with a plain fprintf loop in the same run, and the memory the export itself takes.
//   rillenhof_export_bench [folder] [rows ...]   (default: the system's temporary folder, 100000 1000000)
// For each size it prints the wall time of the fprintf loop, of our CSV export (which also
// syncs the file to the disk before renaming it into place) and of our .xlsx export, the
// ratios, and the peak resident memory each export added (VmHWM, reset before each run).
// For the smallest size it also writes the workbook with libxlsxwriter's default mode, to
// show what the constant-memory mode saves.
#include "../SyntheticProject.h"
#include "core/base/Ports.h"
#include "core/catalogue/ListData.h"
#include "core/exporting/ExportColumns.h"
#include "core/exporting/ListExport.h"

#include <xlsxwriter.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

struct Run {
    double seconds = 0;
    long extraKiB = 0; // peak resident memory above the level before the run
};

long statusKiB(const char* field)
{
    std::ifstream in("/proc/self/status");
    std::string line;
    const std::string prefix = std::string(field) + ":";
    while (std::getline(in, line))
        if (line.rfind(prefix, 0) == 0)
            return std::atol(line.c_str() + prefix.size());
    return 0;
}

Run measure(const std::function<void()>& work)
{
    std::ofstream("/proc/self/clear_refs") << "5"; // resets the peak (VmHWM) to the current size
    const long before = statusKiB("VmRSS");
    const auto start = Clock::now();
    work();
    Run r;
    r.seconds = std::chrono::duration<double>(Clock::now() - start).count();
    r.extraKiB = statusKiB("VmHWM") - before;
    return r;
}

// The reference: the same cells, quoted, separated and ended as in the CSV, through fprintf.
void fprintfLoop(const std::string& path, const std::vector<const CListData*>& rows, const std::vector<rh::ExportColumn>& columns)
{
    FILE* f = std::fopen(path.c_str(), "wb");
    std::string cell;
    for (const CListData* r : rows) {
        for (size_t c = 0; c < columns.size(); ++c) {
            rh::assignExportCellText(cell, *r, columns[c].column);
            std::fprintf(f, c ? ";\"%s\"" : "\"%s\"", cell.c_str());
        }
        std::fputs("\r\n", f);
    }
    std::fclose(f);
}

// libxlsxwriter in its default mode (every cell kept in memory until the end), same cells.
void defaultModeWorkbook(const std::string& path, const std::vector<const CListData*>& rows,
                         const std::vector<rh::ExportColumn>& columns)
{
    lxw_workbook* book = workbook_new(path.c_str());
    lxw_worksheet* sheet = workbook_add_worksheet(book, nullptr);
    std::string cell;
    for (size_t c = 0; c < columns.size(); ++c)
        worksheet_write_string(sheet, 0, static_cast<lxw_col_t>(c), columns[c].caption.c_str(), nullptr);
    for (size_t i = 0; i < rows.size(); ++i)
        for (size_t c = 0; c < columns.size(); ++c) {
            rh::assignExportCellText(cell, *rows[i], columns[c].column);
            if (!cell.empty())
                worksheet_write_string(sheet, static_cast<lxw_row_t>(i + 1), static_cast<lxw_col_t>(c), cell.c_str(), nullptr);
        }
    workbook_close(book);
}

double megabytes(const std::string& path)
{
    std::error_code ec;
    return static_cast<double>(fs::file_size(path, ec)) / 1e6;
}

} // namespace

int main(int argc, char** argv)
{
    const fs::path folder = fs::path(argc > 1 ? argv[1] : fs::temp_directory_path().string()) / "rillenhof-export-bench";
    std::vector<size_t> sizes;
    for (int i = 2; i < argc; ++i)
        sizes.push_back(std::stoul(argv[i]));
    if (sizes.empty())
        sizes = {100000, 1000000};
    fs::create_directories(folder);

    std::vector<rh::ExportColumn> columns;
    for (int c = 0; c < COL_ANZAHL; ++c)
        columns.push_back({c, "Spalte " + std::to_string(c)});

    std::printf("| rows | fprintf loop s | CSV export s | CSV / fprintf | CSV MB | CSV peak +MiB | xlsx export s | "
                "xlsx / fprintf | xlsx MB | xlsx peak +MiB |\n|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|\n");
    for (const size_t n : sizes) {
        std::mt19937 rng(42);
        std::vector<CListData> records;
        records.reserve(n);
        for (size_t i = 0; i < n; ++i) {
            records.push_back(rhbench::syntheticRecord(rng, static_cast<int>(i)));
            records.back().setDateitypFromPath();
        }
        std::vector<const CListData*> rows;
        for (const CListData& r : records)
            rows.push_back(&r);

        const std::string ref = (folder / "reference.csv").string();
        const std::string csv = (folder / "export.csv").string();
        const std::string xlsx = (folder / "export.xlsx").string();
        rh::NullProgress progress;
        fprintfLoop(ref, rows, columns); // warms the cache and the file system
        const Run reference = measure([&] { fprintfLoop(ref, rows, columns); });
        const Run csvRun = measure([&] { rh::exportCsv(csv, rows, columns, progress); });
        const Run xlsxRun = measure([&] { rh::exportXlsx(xlsx, rows, columns, progress); });
        std::printf("| %zu | %.2f | %.2f | %.2f | %.0f | %.0f | %.2f | %.1f | %.0f | %.0f |\n", n, reference.seconds,
                    csvRun.seconds, csvRun.seconds / reference.seconds, megabytes(csv), csvRun.extraKiB / 1024.0,
                    xlsxRun.seconds, xlsxRun.seconds / reference.seconds, megabytes(xlsx), xlsxRun.extraKiB / 1024.0);
        std::fflush(stdout);
        if (n == sizes.front()) {
            const std::string plain = (folder / "default-mode.xlsx").string();
            const Run plainRun = measure([&] { defaultModeWorkbook(plain, rows, columns); });
            std::printf("|   (libxlsxwriter default mode, %zu rows: %.2f s, peak +%.0f MiB) |\n", n, plainRun.seconds,
                        plainRun.extraKiB / 1024.0);
        }
        for (const std::string& f : {ref, csv, xlsx})
            fs::remove(f);
    }
    fs::remove_all(folder);
    return 0;
}
