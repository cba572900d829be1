import re,glob
ctl=re.compile(r'^(Text|Command|Combo|Grid|List|Label|Check|Option|Picture|Frame|DTPicker|MSFlexGrid|TreeView|Image|Cb|txt|cmd|lbl|chk|opt|Pic|Shape|VScroll|HScroll|Toolbar|StatusBar|SSTab|TabStrip)[\w]*$')
decl=re.compile(r'^\s*(?:[\w:<>]+)\s*\*\s*([^;=(]+?)\s*(?:=\s*nullptr)?\s*;')
tot=0; per={}
for f in glob.glob('src/**/*.h',recursive=True):
    for l in open(f,encoding='utf-8'):
        m=decl.match(l)
        if not m: continue
        for part in m.group(1).split(','):
            n=re.sub(r'[\*\s]|\[.*?\]','',part)
            if ctl.match(n): tot+=1; per[f]=per.get(f,0)+1
print(tot,len(per))
for f,c in sorted(per.items(),key=lambda x:-x[1]): print(c,f)
