"""Writing a generator's files, or checking that the committed ones match."""

import os


def write_or_check(root, files, check):
    """Write `files` ({path relative to root: text}) below root, creating
    folders as needed, and return 0; with `check`, write nothing, print every
    path whose committed text differs or is missing, and return 1 if any."""
    if check:
        bad = []
        for rel, text in sorted(files.items()):
            path = os.path.join(root, rel)
            try:
                with open(path) as f:
                    same = f.read() == text
            except OSError:
                same = False
            if not same:
                print("differs from the generator: " + rel)
                bad.append(rel)
        return 1 if bad else 0
    for rel, text in files.items():
        path = os.path.join(root, rel)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w") as f:
            f.write(text)
    return 0
